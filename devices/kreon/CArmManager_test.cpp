/*
 * Tests the arm library wrapper against a library faked in memory. A FakeLoader passed to the
 * manager resolves entry names to FakeArm's static functions, so a test steers the library through
 * FakeArm's fields and the loader's flags, then reads the call counts back. FakeArm's state is
 * shared by the whole program, so the fixture resets the connection flag, the counters and the
 * parameters before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "devices/kreon/CArmManager.h"

namespace {

// A library in memory: the entries it has, and what the manager did with it.
struct FakeArm {
    // The entries are handed out as bare function addresses, which carry no object, so the state
    // they work on has to be static too.
    static inline int connected = 0;
    static inline int endArmCalls = 0;
    static inline int getParameterCalls = 0;
    static inline std::map<std::string, int> parameters;
    static inline std::string lastSet;
    static inline int lastSetValue = 0;

    static int IsConnected() { return connected; }
    static int EndArm() {
        ++endArmCalls;
        return 1;
    }
    static int GetParameter(const char* name, int* value) {
        // Counted before the lookup, so a question about an unknown name counts as well.
        ++getParameterCalls;
        auto found = parameters.find(name);
        // An unknown name leaves *value untouched; the caller has to bring its own default.
        if (found == parameters.end()) return 0;
        *value = found->second;
        return 1;
    }
    static int SetParameter(const char* name, int value) {
        lastSet = name;
        lastSetValue = value;
        // Neither 0 nor 1, so a test that gets 7 back knows that the library's own result came
        // through.
        return 7;
    }
    static int Other() { return 0; }
};

class FakeLoader : public kreon::LibraryLoader {
public:
    std::set<std::string> missing;  // entries the library lacks
    bool loadable = true;
    int loads = 0, frees = 0;

    kreon::LibraryHandle Load(const CString&) override {
        if (!loadable) return nullptr;
        ++loads;
        // The loader's address serves as the handle: it is not null, and Find and Free can check
        // that they are given the same one back.
        return this;
    }
    void* Find(kreon::LibraryHandle library, const char* name) override {
        EXPECT_EQ(library, this);
        const std::string n = name;
        // Looked up before the names are matched, so a listed entry is null even when FakeArm has
        // a function for it.
        if (missing.count(n)) return nullptr;
        if (n == "IsConnected") return reinterpret_cast<void*>(&FakeArm::IsConnected);
        if (n == "EndArm") return reinterpret_cast<void*>(&FakeArm::EndArm);
        if (n == "GetParameter") return reinterpret_cast<void*>(&FakeArm::GetParameter);
        if (n == "SetParameter") return reinterpret_cast<void*>(&FakeArm::SetParameter);
        // Other names still get an address that is not null, which is enough for the entry to
        // count as present.
        return reinterpret_cast<void*>(&FakeArm::Other);
    }
    void Free(kreon::LibraryHandle library) override {
        EXPECT_EQ(library, this);
        ++frees;
    }
};

class CArmManagerTest : public ::testing::Test {
protected:
    // lastSet and lastSetValue keep their old values, so a test has to set a parameter before it
    // reads them.
    void SetUp() override {
        FakeArm::connected = 0;
        FakeArm::endArmCalls = 0;
        FakeArm::getParameterCalls = 0;
        FakeArm::parameters.clear();
    }
    FakeLoader loader;
};

}  // namespace

TEST_F(CArmManagerTest, ValidOnlyWithEveryRequiredEntry) {
    {
        CArmManager arm("KRArm.dll", loader);
        EXPECT_TRUE(arm.IsValid());
        for (int i = 0; i < CArmManager::kEntryCount; ++i) EXPECT_NE(arm.GetEntry(CArmManager::Entry(i)), nullptr);
    }
    // Optional entries may be missing; any of the fourteen others may not.
    for (const char* name : {"BeginArmWithCalibration", "GetCurrentPositionAndJointAngles", "AddKreonArmProbeProfile"}) {
        // Assigning replaces the whole set, so exactly one entry is missing in each pass.
        loader.missing = {name};
        EXPECT_TRUE(CArmManager("KRArm.dll", loader).IsValid()) << name;
    }
    for (const char* name : {"IsConnected", "GetButtonState", "ProbeCalibration", "SetParameter"}) {
        loader.missing = {name};
        CArmManager arm("KRArm.dll", loader);
        EXPECT_FALSE(arm.IsValid()) << name;
        // Loaded and valid are separate answers: the library opened, but lacks an entry it must
        // have.
        EXPECT_TRUE(arm.IsLoaded()) << name;
    }
    loader.loadable = false;
    CArmManager none("Missing.dll", loader);
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsLoaded());
}

TEST_F(CArmManagerTest, EndsAConnectedArmAndFreesAllButTheMicroScribeLibrary) {
    struct Case {
        const char* file;
        int connected;
        std::set<std::string> missing;
        int endArmCalls;
        int frees;
    };
    const Case cases[] = {
        {"KRArm.dll", 1, {}, 1, 1},
        {"KRArm.dll", 0, {}, 0, 1},
        {"krmicroscribe.DLL", 1, {}, 1, 0},
        // An invalid library without IsConnected is not asked; it is freed.
        {"KRArm.dll", 1, {"IsConnected"}, 0, 1},
        {"KRArm.dll", 1, {"EndArm"}, 0, 1},
    };
    for (const Case& c : cases) {
        // A new loader starts with frees at 0; FakeArm's counter is static and is cleared by hand
        // below.
        FakeLoader fresh;
        fresh.missing = c.missing;
        FakeArm::connected = c.connected;
        FakeArm::endArmCalls = 0;
        { CArmManager arm(c.file, fresh); }
        // The manager was destroyed at the end of its block, so both counters now show what its
        // destructor did.
        EXPECT_EQ(FakeArm::endArmCalls, c.endArmCalls) << c.file << " " << c.connected;
        EXPECT_EQ(fresh.frees, c.frees) << c.file;
    }
    FakeLoader unloadable;
    unloadable.loadable = false;
    { CArmManager arm("KRArm.dll", unloadable); }
    EXPECT_EQ(unloadable.frees, 0);
}

TEST_F(CArmManagerTest, AsksTheLibraryOnceForButtonsAndTriggerDuration) {
    FakeArm::parameters = {{"NbButtons", 3}, {"TriggerDuration", 150}};
    CArmManager arm("KRArm.dll", loader);
    EXPECT_EQ(arm.GetButtonCount(), 3);
    EXPECT_EQ(arm.GetTriggerDuration(), 150);
    // A second question to the library would now bring 5 and 10, so 3 and 150 below show that the
    // first answers were kept.
    FakeArm::parameters = {{"NbButtons", 5}, {"TriggerDuration", 10}};
    EXPECT_EQ(arm.GetButtonCount(), 3);
    EXPECT_EQ(arm.GetTriggerDuration(), 150);
    EXPECT_EQ(FakeArm::getParameterCalls, 2);
    EXPECT_EQ(arm.SetAcquisitionFrequency(60), 7);
    EXPECT_EQ(FakeArm::lastSet, "AcquisitionFrequency");
    EXPECT_EQ(FakeArm::lastSetValue, 60);
}

TEST_F(CArmManagerTest, WithoutAnAnswerTheDefaultsHold) {
    // The library knows neither parameter, or says 0xFFFF: -1 buttons, 200 ms.
    FakeArm::parameters = {{"TriggerDuration", 0xFFFF}};
    CArmManager unknowing("KRArm.dll", loader);
    EXPECT_EQ(unknowing.GetButtonCount(), -1);
    EXPECT_EQ(unknowing.GetTriggerDuration(), 200);

    loader.missing = {"GetParameter", "SetParameter"};
    // A missing SetParameter makes the manager invalid, as the first test shows, yet its methods
    // can still be called: the getters give their defaults and the setter gives 0.
    CArmManager bare("KRArm.dll", loader);
    EXPECT_EQ(bare.GetButtonCount(), -1);
    EXPECT_EQ(bare.GetTriggerDuration(), 200);
    EXPECT_EQ(bare.SetAcquisitionFrequency(60), 0);
}
