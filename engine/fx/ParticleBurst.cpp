/*
 * Throws out, moves and retires the particles of burst components. While enabled, a burst stands
 * in a static list that SceneDraw reads through All. Play appends particles at the object's
 * position, and Update passes the frame time to Simulate, which moves them and drops the expired
 * ones.
 */
#include "engine/fx/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
std::vector<ParticleBurst*>& Registry() {
    static std::vector<ParticleBurst*> list;
    return list;
}
std::uint64_t g_serial = 0;
}  // namespace

const std::vector<ParticleBurst*>& ParticleBurst::All() {
    return Registry();
}

void ParticleBurst::OnEnable() {
    // Each enabling takes a new number, so a re-enabled burst draws above older bursts of the same
    // sorting order.
    serial_ = ++g_serial;
    Registry().push_back(this);
}

void ParticleBurst::OnDisable() {
    std::erase(Registry(), this);
    particles_.clear();
}

void ParticleBurst::Play(int count) {
    const ParticleSettings& s = settings;
    Vec3 origin = transform().Position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Half the spread lies on either side: direction 90 with spread 40 gives 70 to 110
        // degrees.
        float dir =
            (s.directionDegrees + Random::Range(-0.5f, 0.5f) * s.spreadDegrees) * math::kDeg2Rad;
        float speed = Random::Range(s.speedMin, s.speedMax);
        p.position = origin.XY();
        p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
        // The lower bound keeps SceneDraw's age / life from dividing by zero.
        p.life = std::max(0.01f, Random::Range(s.lifetimeMin, s.lifetimeMax));
        p.size = Random::Range(s.sizeMin, s.sizeMax);
        p.angle = Random::Range(0.f, 360.f);
        p.spin = Random::Range(-s.spinMax, s.spinMax);
        p.color = s.colors.empty() ? Color::White()
                                   : s.colors[std::size_t(Random::Range(0, int(s.colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleBurst::Simulate(float dt) {
    if (dt <= 0) return;
    // The power makes drag independent of the frame rate: with 0.6, two steps of half a second
    // keep about 0.775 each, together 0.6.
    float keep = std::pow(std::clamp(settings.drag, 0.f, 1.f), dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += settings.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleBurst::Update() {
    Simulate(Time::DeltaTime());
}

}  // namespace eng
