#pragma once
#include "engine/core/Component.h"

/// The place where offline earnings would be counted. The game has no such feature yet: the
/// component has no data and does nothing.
class OfflineEarning : public eng::Component {};
