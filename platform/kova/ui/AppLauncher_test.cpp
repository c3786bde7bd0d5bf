// Opening documents: the opener a test puts in place, and the platform's
// refusal of a document that is not there.
#include "platform/kova/ui/CAppLauncher.h"

#include <gtest/gtest.h>

namespace {

TEST(CAppLauncher, ADocumentThatIsNotThereIsNotOpened) {
    EXPECT_FALSE(CAppLauncher::Launch("no-such-folder-here\\no-such-pad.pdf", nullptr, nullptr, 5, 0, 0));
    // Launch refuses an empty path itself, before it looks for an opener.
    EXPECT_FALSE(CAppLauncher::Launch("", nullptr, nullptr, 5, 0, 0));
}

TEST(CAppLauncher, AnOpenerPutInPlaceGetsThePathArgumentsAndShowCommand) {
    CString seenPath, seenArguments, seenFolder;
    // No caller passes -1 here, so the 5 checked below must have come through the opener.
    int seenShow = -1;
    CAppLauncher::OverrideOpener([&](const CString& path, const CString& arguments, const CString& folder, int show) {
        seenPath = path;
        seenArguments = arguments;
        seenFolder = folder;
        seenShow = show;
        return true;
    });
    EXPECT_TRUE(CAppLauncher::Launch("C:\\Kova\\PrintableKovaPad.pdf", "-x", nullptr, 5, 0, 0));
    EXPECT_EQ(seenPath, CString("C:\\Kova\\PrintableKovaPad.pdf"));
    EXPECT_EQ(seenArguments, CString("-x"));
    // The null directory reaches the opener as an empty string.
    EXPECT_TRUE(seenFolder.IsEmpty());
    EXPECT_EQ(seenShow, 5);
    // The opener captures this test's locals by reference, so it must be removed before they go
    // out of scope. The launch after it shows that the platform's opener is back.
    CAppLauncher::OverrideOpener(nullptr);
    EXPECT_FALSE(CAppLauncher::Launch("no-such-folder-here\\no-such-pad.pdf", nullptr, nullptr, 5, 0, 0));
}

}  // namespace
