#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "modes/ModeLauncher.h"
#include "platform/kova/protocol/KovaIPMessages.h"

// The guided batch has no dialog of its own here: Korvane is asked for the
// batch (an empty measurement group) and answers with one, which the host
// link runs as the guided mode.
int ArmBase::RunBatchMode() {
    if (modes::RefuseWhileScannerMounted(*this)) return 0;
    KovaArm* link = theApp.HostLink;
    if (!link) return 0;
    KovaIPMeasGroup request;
    request.Mode = 1;
    return link->Channel.SendPacket(request);
}
