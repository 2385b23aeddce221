#pragma once
#include "engine/core/GameObject.h"

class InternetAvailabilityCheck;
class InternetTime;

/// The network pieces the scenes carry: the no-network guard with its overlay, and the game
/// scene's time service. What a scene editor would hold for them is written down here.
namespace NetworkObjects {

/// The overlay's canvas sits over every panel and the loading cover: while it shows, nothing
/// beneath may be tapped.
inline constexpr int kOverlayOrder = 95;

/// Whether the menu and the game scene carry the guard. Off unless the program is started
/// with --require-network: the game is meant to be played offline.
bool RequireNetwork();
void SetRequireNetwork(bool on);

/// The guard and its overlay (hidden, the no-connection panel shown inside it, the search
/// panel hidden) when RequireNetwork() is on; otherwise nothing, and nullptr.
InternetAvailabilityCheck* AddGuardIfRequired();
/// The guard and its overlay, whatever the setting.
InternetAvailabilityCheck* AddGuard();

/// The game scene's time service, at its default address, and the offline-earnings holder.
InternetTime* AddTimeService();

}  // namespace NetworkObjects
