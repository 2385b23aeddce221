/*
 * Pairs an empty type with an include of libcurl, its one dependency.
 */
#pragma once
#include <curl/curl.h>

struct Transfer {};
