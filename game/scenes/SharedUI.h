#pragma once

class AdsManager;
class SharedUIManager;

/// The panels that both screens share, built once for the whole run under one object that
/// survives scene loads: the loading cover, the top bar, pause, settings, how to play and the
/// offer panel, with the click sound and the background pictures. Also makes sure the sound
/// switch owner (AudioManager) exists. Call it from the first scene; later calls return the
/// existing registry and build nothing.
SharedUIManager* CreateSharedUI();

/// Gives the ads manager what its dialogs need, unless it has it already: the dialog
/// template and the shared pop-up canvas to place them on (built by CreateSharedUI first).
void ConnectDialogs(AdsManager& ads);
