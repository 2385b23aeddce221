#include "game/rules/Rule.h"
