#pragma once
// An engine test whose requests go to real worker threads: frames are stepped with a short
// real pause between them until what the test waits for has happened.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

class NetTest : public EngineTest {
protected:
    /// Steps frames (5 ms of real time apart) until `done`; false after about 10 s.
    bool StepUntilReal(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        return done();
    }
    /// Waits (about 10 s at most) until no request worker runs any more.
    static bool WorkersEnd() {
        for (int i = 0; i < 2000 && eng::WebRequest::RunningWorkers() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return eng::WebRequest::RunningWorkers() == 0;
    }
};
