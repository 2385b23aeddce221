/*
 * Static getters look up the one manager and hand out what it holds, giving null when there is no
 * manager.
 */
#include "game/ui/SharedUIManager.h"

#include "engine/core/Log.h"
#include "game/progress/ResourceManager.h"

eng::SpritePtr SharedUIManager::GetBackground() {
    SharedUIManager* m = Instance();
    if (!m) return nullptr;
    const int id = ResourceManager::BG();
    // The negative test comes before the cast, which would turn -1 into a huge index; with 3
    // pictures, ids 0 to 2 pass.
    if (id < 0 || std::size_t(id) >= m->_backgrounds.size()) {
        eng::Log::Warning("no background picture for id ", id, " (", m->_backgrounds.size(),
                          " pictures)");
        return nullptr;
    }
    return m->_backgrounds[std::size_t(id)];
}

void SharedUIManager::SetPanel(SharedPanel role, eng::Component* panel) {
    // The role is the array index, so it must be below Count.
    panels_[std::size_t(role)] = panel;
}

eng::Component* SharedUIManager::Panel(SharedPanel role) {
    SharedUIManager* m = Instance();
    return m ? m->panels_[std::size_t(role)].Get() : nullptr;
}

::PopUpPanel* SharedUIManager::PopUpPanel() {
    SharedUIManager* m = Instance();
    return m ? m->_popUpPanel.Get() : nullptr;
}

void SharedUIManager::OnClickSound() {
    SharedUIManager* m = Instance();
    if (!m) return;
    if (eng::AudioSource* click = m->_audio.Get()) click->Play();
}
