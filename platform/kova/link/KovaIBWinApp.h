#pragma once
// The application base of an instrument program: a framework application
// whose host link the library reaches through GetInstBase.

#include "platform/ui/CWinApp.h"

class KovaInstBase;

class KovaIBWinApp : public CWinApp {
public:
    explicit KovaIBWinApp(const char* appName = nullptr) : CWinApp(appName) {}

    // The program's host link; null before it exists.
    virtual KovaInstBase* GetInstBase();
    // The main dialog's start-up has ended (its last step). The library only
    // notes it in its log.
    virtual void OnInstrumentInterfaceInitDialogEnding(KovaInstBase* link);

    // The running application's host link, or null.
    static KovaInstBase* CurrentInstBase();
};
