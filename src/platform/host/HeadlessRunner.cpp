#include "platform/host/HeadlessRunner.h"

#include "platform/host/Application.h"
#include "platform/core/Time.h"

namespace engine {
void HeadlessRunner::RunUntil(double until) {
  while (!Application::quitRequested()) {
    double next = Time::frameCount() == 0 ? 0.0 : Time::unscaledTime() + kFrameTime;
    if (next > until + Time::kFrameTolerance) break;
    StepFrame();
  }
}

HeadlessRunner::HeadlessRunner(GameHost& h, std::vector<ScriptLine> lines) : host(h), player(h, std::move(lines)) {}

void HeadlessRunner::StepFrame() {
  // The clock runs ahead of real time; a reply under way gets up to a frame of real time per frame,
  // so it lands after about as many frames as it would on a device.
  if (host.web.InFlight() > 0) host.web.Wait(std::chrono::milliseconds(static_cast<int>(kFrameTime * 1000)));
  // The first frame runs at time 0, so the first scene starts at 0 s as it does on a device.
  host.Step(Time::frameCount() == 0 ? 0.0f : kFrameTime);
}

}  // namespace engine
