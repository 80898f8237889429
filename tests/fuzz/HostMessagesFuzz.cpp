// Fuzz target: bytes read as the host's messages to a game in portal mode, twelve bytes each
// (message number, wParam, lParam) as they cross the wire, handed to the portal's command
// rule. A start followed by a resume always leaves the game running, whatever came before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/FuzzLog.h"
#include "tvlib/app/TPortal.h"
#include "tvlib/platform/x11/HostProtocol.h"

namespace {

long Field(const uint8_t* bytes) {
  int32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("host_messages");
  ResetPortalState();
  SetPortalMode();
  for (; size >= 12; data += 12, size -= 12) {
    long fields[5] = {Field(data), Field(data + 4), Field(data + 8), 0, 0};
    const THostMessage message = ReadHostMessageFields(fields);
    if (message.message == kHostCommand) HandlePortalCommand(static_cast<uint32_t>(message.wParam));
  }
  HandlePortalCommand(kPortalStart);
  HandlePortalCommand(kPortalResume5);
  if (IsPortalSuspended()) std::abort();
  ResetPortalState();
  return 0;
}
