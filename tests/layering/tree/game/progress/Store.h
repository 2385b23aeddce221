/*
 * Holds an empty type while depending on both an engine store and the game's rules.
 */
#pragma once
#include "engine/store/SettingsStore.h"
#include "game/rules/Rule.h"

struct Store {};
