#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

/// What one burst throws out. Units are world units and seconds; angles are degrees,
/// counter-clockwise from the +x axis (90 is straight up).
struct ParticleSettings {
    int count = 24;
    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
    float speedMin = 2, speedMax = 5;
    float directionDegrees = 90;
    float spreadDegrees = 360;  ///< the whole circle by default
    float gravity = -6;         ///< added to the vertical speed every second
    float drag = 0.6f;          ///< fraction of the speed kept after one second
    float sizeMin = 0.12f, sizeMax = 0.25f;
    float endSize = 0.3f;  ///< size at the end of life, as a fraction of the start size
    float aspect = 1;      ///< width over height of each particle (confetti strips: 0.5)
    float spinMax = 360;   ///< degrees a second, either way
    bool fadeOut = true;
    std::vector<Color> colors{Color::White()};
    SpritePtr sprite;  ///< none draws flat rectangles (confetti)
    int sortingOrder = 100;
};

/// A burst of sparkles or confetti in the world, drawn like sprites. Play throws out a new
/// burst at the object's position (bursts add up); the particles then fly on their own and
/// vanish at the end of their life. The object is left alone when they are gone.
class ParticleBurst : public Component {
public:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, size = 0.2f, angle = 0, spin = 0;
        Color color;
    };

    ParticleSettings settings;

    void Play() { Play(settings.count); }
    void Play(int count);
    bool IsAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    void Clear() { particles_.clear(); }
    /// Moves the particles on by `seconds` (Update does this with the scaled frame time).
    void Simulate(float seconds);

    static const std::vector<ParticleBurst*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    std::uint64_t serial_ = 0;
    friend class SceneDraw;
};

}  // namespace eng
