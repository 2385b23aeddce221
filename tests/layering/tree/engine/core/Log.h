/*
 * Holds one empty type and includes nothing, so it adds no dependency to its includers.
 */
#pragma once

struct Log {};
