/*
 * Finds the host link by casting the framework's application object and asking its virtual;
 * another kind of application, or none, gives null.
 */
#include "platform/kova/link/KovaIBWinApp.h"

#include "platform/kova/link/KovaLinkLog.h"

KovaInstBase* KovaIBWinApp::GetInstBase() { return nullptr; }

void KovaIBWinApp::OnInstrumentInterfaceInitDialogEnding(KovaInstBase*) {
    kova::link::Log("the interface's main dialog has started");
}

KovaInstBase* KovaIBWinApp::CurrentInstBase() {
    auto* app = dynamic_cast<KovaIBWinApp*>(AfxGetApp());
    return app ? app->GetInstBase() : nullptr;
}
