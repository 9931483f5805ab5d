/*
 * Holds the one installed capture service and passes requests on to it. With none installed,
 * Capture reports the failure through Invoke, so the callback still runs later and not inside the
 * call.
 */
#include "engine/core/capture.h"

#include "engine/core/calls.h"

namespace engine {
namespace {

std::shared_ptr<CaptureService>& Installed() {
  static std::shared_ptr<CaptureService> service;
  return service;
}

// Key of the delayed calls that report "no service" failures.
const char g_noServiceKey = 0;

}  // namespace

void CaptureService::Install(std::shared_ptr<CaptureService> service) { Installed() = std::move(service); }

CaptureService* CaptureService::Get() { return Installed().get(); }

void CaptureService::Capture(CaptureRequest request, CaptureDone done) {
  if (CaptureService* s = Get()) {
    s->Request(std::move(request), std::move(done));
    return;
  }
  if (!done) return;
  CaptureResult r;
  r.path = std::move(request.path);
  r.error = "no capture service is installed";
  // `done` and `r` are captured by value, as both locals are gone by then.
  Invoke(Host::Global(&g_noServiceKey, "capture"), "CaptureFailed", [done = std::move(done), r] { done(r); }, 0);
}

}  // namespace engine
