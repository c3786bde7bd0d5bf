// The parts of the library's interface helpers that need no window: language
// table files, the speech record, the distance tone, random numbers and the
// window-placement rules.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/kova/ui/AudibleError.h"
#include "platform/kova/ui/FileText.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/RandomDataGenerator.h"
#include "platform/kova/ui/ScreenAreas.h"
#include "platform/kova/ui/TTS_Client.h"
#include "platform/kova/ui/TevLanguageSupport.h"

#ifdef _WIN32
#include <wchar.h>
#endif

namespace {

// A file in the test's temporary folder, removed at the end. The name holds
// a non-ASCII character so that the UTF-8 path handling is exercised.
class TempFile {
public:
    explicit TempFile(const std::string& stem) {
        const char* base = std::getenv("TMPDIR");
#ifdef _WIN32
        if (!base) base = std::getenv("TEMP");
#endif
        // The low 16 bits of the object's address help to keep the names of files alive at the
        // same time apart. The two escaped bytes are one accented letter in UTF-8.
        path_ = std::string(base ? base : "/tmp") + "/kova_ui_" + stem + "_\xC3\xA9" +
                std::to_string(reinterpret_cast<uintptr_t>(this) & 0xFFFF) + ".txt";
        // A file left behind under the same name would otherwise be taken for this test's own.
        Remove();
    }
    ~TempFile() { Remove(); }
    const std::string& Path() const { return path_; }
    // Binary mode keeps line ends as given, which the table tests need for their mix of CR LF and
    // LF. A failed ASSERT_NE ends only this method; the calling test goes on.
    void Write(const std::string& content) const {
#ifdef _WIN32
        std::u16string wide = fw::Utf8ToUtf16(path_);
        FILE* f = _wfopen(reinterpret_cast<const wchar_t*>(wide.c_str()), L"wb");
#else
        FILE* f = std::fopen(path_.c_str(), "wb");
#endif
        ASSERT_NE(f, nullptr) << path_;
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    std::string Read() const {
        std::string content;
        kova::ui::ReadFileBounded(path_, 1u << 20, &content);
        return content;
    }

private:
    // The result is ignored on purpose of use: the constructor calls this when there is normally
    // no file to remove.
    void Remove() const {
#ifdef _WIN32
        std::u16string wide = fw::Utf8ToUtf16(path_);
        _wremove(reinterpret_cast<const wchar_t*>(wide.c_str()));
#else
        std::remove(path_.c_str());
#endif
    }
    std::string path_;
};

// An empty value removes the variable on both platforms: _wputenv_s does so by itself, while the
// other branch has to call unsetenv.
void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
    std::u16string wideName = fw::Utf8ToUtf16(name), wideValue = fw::Utf8ToUtf16(value);
    _wputenv_s(reinterpret_cast<const wchar_t*>(wideName.c_str()), reinterpret_cast<const wchar_t*>(wideValue.c_str()));
#else
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
#endif
}

// --- language table -----------------------------------------------------------

TEST(TevLanguageSupport, WithoutATableEveryTextPassesThrough) {
    // Looks at the global TevLang. The language tests below load tables into objects of their own,
    // which leaves the global one as it started.
    EXPECT_FALSE(TevLang.HasTable());  // the program starts with none
    TevLanguageSupport lang;
    for (const char* text : {"Could not connect to Korvane.", "", " Accept / Cancel", "Button1 - short\r\nlong"})
        EXPECT_EQ(lang.Translate(text), CString(text));
}

TEST(TevLanguageSupport, TableTranslatesExactTextsOnly) {
    TevLanguageSupport lang;
    // The doubled backslashes reach the loader as escape sequences, and the loader turns them into
    // CR, LF, TAB and backslash. The byte order mark stands before the '#', so it must be skipped
    // for the first line to count as a comment.
    const std::string table =
        "\xEF\xBB\xBF# Deutsch\r\n"
        "Cancel\tAbbrechen\r\n"
        "\n"
        "Measurement cancelled.\tMessung abgebrochen.\n"
        "Line\\r\\nTwo\tZeile\\r\\nZwei\\t\\\\\n"
        "Cancel\tAbbruch\n";  // a later entry replaces an earlier one
    ASSERT_TRUE(lang.LoadTable(table));
    // Four lines carry entries, but two of them share the original "Cancel", which leaves three.
    EXPECT_EQ(lang.EntryCount(), 3u);
    EXPECT_EQ(lang.Translate("Cancel"), "Abbruch");
    EXPECT_EQ(lang.Translate("Measurement cancelled."), "Messung abgebrochen.");
    EXPECT_EQ(lang.Translate("Line\r\nTwo"), "Zeile\r\nZwei\t\\");
    EXPECT_EQ(lang.Translate("cancel"), "cancel");    // case counts
    EXPECT_EQ(lang.Translate("Cancel "), "Cancel ");  // so do blanks
    EXPECT_EQ(lang.Translate("# Deutsch"), "# Deutsch");
}

TEST(TevLanguageSupport, BrokenTableIsRefusedWholeAndTheOldOneStays) {
    struct Case {
        std::string content;
        const char* why;
    };
    // The NUL case gives its length, 18 bytes, because a plain literal would end at the NUL and
    // leave the valid line "Cancel, TAB, Ab". In the first case a good line comes before the bad
    // one, so a loader that kept entries as it went would be caught.
    const Case cases[] = {
        {"Cancel\tAbbrechen\nOK Okay\n", "no TAB"},
        {"Cancel\tAb\tbrechen\n", "two TABs"},
        {"Can\\xcel\tAbbrechen\n", "unknown escape"},
        {"Cancel\tAbbrechen\\", "backslash at the end"},
        {"\tleer\n", "empty original"},
        {std::string("Cancel\tAb\0brechen\n", 18), "NUL"},
    };
    TevLanguageSupport lang;
    // This is the table in force that each refused load has to leave alone.
    ASSERT_TRUE(lang.LoadTable("Yes\tJa\n"));
    for (const Case& c : cases) {
        CString error;
        EXPECT_FALSE(lang.LoadTable(c.content, &error)) << c.why;
        EXPECT_FALSE(error.IsEmpty()) << c.why;
        EXPECT_EQ(lang.Translate("Yes"), "Ja") << c.why;
        // The text comes back unchanged, so no entry of the refused table has slipped in.
        EXPECT_EQ(lang.Translate("Cancel"), "Cancel") << c.why;
    }
    // Two good lines come before the bad one, which shows that the message counts lines from 1.
    CString error;
    EXPECT_FALSE(lang.LoadTable("A\tB\nC\tD\nE F\n", &error));
    EXPECT_NE(error.Find("line 3"), -1) << error.GetString();
}

TEST(TevLanguageSupport, ChangeLanguageLoadsAFileAndAnEmptyPathUnloads) {
    TempFile file("table");
    file.Write("Pick Plane in Kova\tEbene in Kova w\xC3\xA4hlen\n");
    TevLanguageSupport lang;
    ASSERT_TRUE(lang.ChangeLanguage(CString(file.Path())));
    EXPECT_EQ(lang.TablePath(), CString(file.Path()));
    EXPECT_EQ(lang.Translate("Pick Plane in Kova"), "Ebene in Kova w\xC3\xA4hlen");

    CString error;
    // A file that cannot be read is reported as an error, and the check after it shows that the
    // table loaded before still translates.
    EXPECT_FALSE(lang.ChangeLanguage(CString(file.Path() + ".missing"), &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(lang.Translate("Pick Plane in Kova"), "Ebene in Kova w\xC3\xA4hlen");

    // An empty path is a valid request and succeeds, unlike the path of a missing file.
    ASSERT_TRUE(lang.ChangeLanguage(CString()));
    EXPECT_FALSE(lang.HasTable());
    EXPECT_EQ(lang.Translate("Pick Plane in Kova"), "Pick Plane in Kova");
}

TEST(TevLanguageSupport, OversizedFileIsRefusedUnread) {
    TempFile file("big");
    std::string big = "A\tB\n";
    // One byte over the limit. The first line is a valid entry and the filler is one long comment
    // line, so only the size can be the reason for the refusal.
    big.resize(TevLanguageSupport::kMaxTableBytes + 1, '#');
    file.Write(big);
    TevLanguageSupport lang;
    CString error;
    EXPECT_FALSE(lang.ChangeLanguage(CString(file.Path()), &error));
    EXPECT_NE(error.Find("larger"), -1);
    EXPECT_FALSE(lang.HasTable());
}

// --- speech ---------------------------------------------------------------------

TEST(TTS_Client, RecordsEveryRequestAndSpeaksOnlyWhenOn) {
    TempFile log("events");
    SetEnvironment("KOVA_EVENT_LOG", log.Path());
    TTS_Client speech;
    // SpeechOn has not been set yet, so this request is recorded but muted.
    speech.TextToSpeech("Speech Option Disabled.");
    speech.SpeechOn = true;
    speech.TextToSpeech("Pick Circle in Kova");
    speech.TextToSpeech("");  // nothing to say
    speech.TextToSpeech("Two\nLines\\");
    // Clearing the variable while the client exists shows that it is consulted again for later
    // requests. It also keeps later tests from writing to this test's file.
    SetEnvironment("KOVA_EVENT_LOG", "");
    speech.TextToSpeech("not logged");

    // Five calls were made; the empty text leaves no record, so four remain. The request made
    // after logging ended is still among them.
    ASSERT_EQ(speech.Requests().size(), 4u);
    EXPECT_FALSE(speech.Requests()[0].spoken);
    EXPECT_EQ(speech.SpokenTexts(), (std::vector<CString>{"Pick Circle in Kova", "Two\nLines\\", "not logged"}));
    // The log escapes line breaks and backslashes, so each request stays on one line, while
    // SpokenTexts returns the text as it was given.
    EXPECT_EQ(log.Read(),
              "speak-muted: Speech Option Disabled.\n"
              "speak: Pick Circle in Kova\n"
              "speak: Two\\nLines\\\\\n");
}

// --- distance tone ----------------------------------------------------------------

TEST(AudibleError, ToneFollowsTheDistance) {
    // The range between the thresholds is 0.010 wide. At 0.006, f = 0.005 / 0.010 = 0.5, so the
    // frequency is 1800 - 0.5 * 1400 = 1100 and the period 200 + 0.5 * 800 = 600.
    const double good = 0.001, field = 0.011;
    struct Case {
        double distance;
        bool audible;
        uint32_t frequency, period;
    };
    const Case cases[] = {
        {0.0, true, AudibleError::kGoodFrequency, AudibleError::kGoodPeriod},
        {0.001, true, AudibleError::kGoodFrequency, AudibleError::kGoodPeriod},
        {-0.0005, true, AudibleError::kGoodFrequency, AudibleError::kGoodPeriod},  // by its size
        {0.006, true, 1100, 600},                                                   // half-way
        {0.011, true, AudibleError::kFarFrequency, AudibleError::kFarPeriod},
        {0.0110001, false, 0, 0},
        {-0.02, false, 0, 0},
        {std::nan(""), false, 0, 0},
    };
    for (const Case& c : cases) {
        AudibleError::Tone tone = AudibleError::ToneFor(c.distance, good, field);
        EXPECT_EQ(tone.audible, c.audible) << c.distance;
        // A silent tone has no meaningful frequency or period to compare.
        if (!c.audible) continue;
        EXPECT_EQ(tone.frequency, c.frequency) << c.distance;
        EXPECT_EQ(tone.period, c.period) << c.distance;
    }
    // Closer is higher and faster, all the way through the field.
    AudibleError::Tone previous = AudibleError::ToneFor(0.0011, good, field);
    // Each step of 0.001 raises f by 0.1, which lowers the tone by 140 Hz and lengthens the period
    // by 80 ms. That is far more than rounding to whole numbers could hide, so strict comparisons
    // hold.
    for (double d = 0.002; d <= field; d += 0.001) {
        AudibleError::Tone tone = AudibleError::ToneFor(d, good, field);
        EXPECT_LT(tone.frequency, previous.frequency) << d;
        EXPECT_GT(tone.period, previous.period) << d;
        previous = tone;
    }
    // A field not beyond the good threshold leaves only the good tone.
    EXPECT_TRUE(AudibleError::ToneFor(0.001, 0.002, 0.002).audible);
    // 0.003 is beyond the good threshold of 0.002, and a field of 0.001 leaves no range in which
    // to scale a tone.
    EXPECT_FALSE(AudibleError::ToneFor(0.003, 0.002, 0.001).audible);
}

TEST(AudibleError, UnusableParametersKeepTheOnesInForce) {
    AudibleError signal;
    signal.SetParams(0.002, 0.03);
    // Each threshold is judged by itself: NaN fails the finite test and -1 the sign test, so both
    // calls' worth of values stay at 0.002 and 0.03.
    signal.SetParams(std::nan(""), -1.0);
    EXPECT_EQ(signal.GetGood(), 0.002);
    EXPECT_EQ(signal.GetWorkingField(), 0.03);
    EXPECT_FALSE(signal.CurrentTone().audible);  // no distance yet
}

// --- random data -----------------------------------------------------------------

TEST(RandomDataGenerator, RandomIntCoversZeroToNInclusive) {
    RandomDataGenerator generator(42);
    std::set<int> seen;
    // With six equally likely values, the chance that 2000 draws miss one is negligible, and the
    // fixed seed makes every run draw the same sequence.
    for (int i = 0; i < 2000; ++i) {
        int v = generator.RandomInt(5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(generator.RandomInt(0), 0);
    // An upper end below zero has no valid range and gives 0.
    EXPECT_EQ(generator.RandomInt(-3), 0);
}

TEST(RandomDataGenerator, GaussianIsStandardNormal) {
    RandomDataGenerator generator(7);
    // With 40000 samples the mean has a standard error of 1 / 200 = 0.005, so the tolerance of
    // 0.03 is six of them. The other two tolerances are similarly wide, which lets the seed change
    // without upsetting the test.
    const int n = 40000;
    double sum = 0, sumSquares = 0;
    int within1 = 0;
    for (int i = 0; i < n; ++i) {
        double v = generator.GaussianRandom();
        sum += v;
        sumSquares += v * v;
        // The comparison adds 1 or 0. About 68.27 % of a normal distribution lies within one
        // deviation of the mean, which tells it from other shapes with the same mean and
        // deviation.
        within1 += std::fabs(v) < 1.0;
    }
    const double mean = sum / n;
    const double deviation = std::sqrt(sumSquares / n - mean * mean);
    EXPECT_NEAR(mean, 0.0, 0.03);
    EXPECT_NEAR(deviation, 1.0, 0.03);
    EXPECT_NEAR(double(within1) / n, 0.6827, 0.015);
}

TEST(RandomDataGenerator, FreshGeneratorsMadeTogetherDiffer) {
    // The program makes one generator per number; a burst of them must not
    // repeat one value.
    std::set<double> values;
    // The set drops exact duplicates, so a size of 100 means that no two generators gave the same
    // first number.
    for (int i = 0; i < 100; ++i) values.insert(RandomDataGenerator().GaussianRandom());
    EXPECT_EQ(values.size(), 100u);
    RandomDataGenerator a(99), b(99);
    EXPECT_EQ(a.GaussianRandom(), b.GaussianRandom());  // a fixed seed repeats
}

// --- window placement rules --------------------------------------------------------

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        // Two screens side by side; the right one 1280 x 1024, its task bar
        // taking 40 pixels at the bottom.
        kova::ui::OverrideScreenWorkAreas(std::vector<RECT>{{0, 0, 1920, 1040}, {1920, 0, 3200, 984}});
    }
    // The override is global; without this reset it would still be in force for ScreenAreas below,
    // which asks about the real screens.
    void TearDown() override { kova::ui::OverrideScreenWorkAreas(std::nullopt); }
};

TEST_F(Placement, StoredTextMustBeFourIntegersOfAProperRectangle) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Blanks around a number and a leading plus are accepted. Refused are a wrong count or
    // separator, trailing characters, a zero or negative width, a width of 20001, a coordinate of
    // -100001 and a number too long for an integer.
    const Case cases[] = {
        {"100,200,400,500", true},       {" -50 , 10 ,300, 90", true}, {"100,200,400", false},
        {"100,200,400,500,1", false},    {"100;200;400;500", false},   {"", false},
        {"a,b,c,d", false},              {"100,200,100,500", false},   {"400,200,100,500", false},
        {"0,0,20001,10", false},         {"-100001,0,10,10", false},   {"99999999999999999999,0,1,1", false},
        {"100,200,400,500x", false},     {"+1,+2,+3,+4", true},
    };
    for (const Case& c : cases) {
        RECT r{};
        EXPECT_EQ(PersistentWnd::ParseStoredRect(c.text, &r), c.ok) << c.text;
    }
    RECT r{};
    ASSERT_TRUE(PersistentWnd::ParseStoredRect("100,200,400,500", &r));
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 500);
}

TEST_F(Placement, KindSelectsWhatIsAppliedAndOffScreenPlacesAreRefused) {
    // Where the kind leaves out a width or height, the result takes it from here, so the size
    // differs from most stored ones.
    const RECT current{10, 10, 210, 110};  // 200 x 100
    struct Case {
        RECT stored;
        int kind;
        bool applied;
        RECT placed;
    };
    // The pulled-up case overhangs by 100 to the right and 66 below, so 3100, 950 becomes 3000,
    // 884. With kWidth alone the stored width of 800 joins the current height of 100. The
    // oversized window covers 920 x 540 = 496800 pixels of the left screen and 1280 x 484 = 619520
    // of the right, so the right one wins. The sliver shows only 10 pixels of its width.
    const Case cases[] = {
        // Position only: the stored size plays no part.
        {{500, 300, 900, 900}, PersistentWnd::kDialog, true, {500, 300, 700, 400}},
        // On the second screen.
        {{2000, 100, 2200, 200}, PersistentWnd::kDialog, true, {2000, 100, 2200, 200}},
        // Partly below the right screen's work area: pulled up onto it.
        {{3100, 950, 3300, 1050}, PersistentWnd::kDialog, true, {3000, 884, 3200, 984}},
        // Same without kOnScreen: left where it is reachable.
        {{3100, 950, 3300, 1050}, PersistentWnd::kPosition, true, {3100, 950, 3300, 1050}},
        // Right of every screen (a monitor that is gone), above, below.
        {{3300, 100, 3500, 200}, PersistentWnd::kDialog, false, {}},
        {{100, -500, 300, -400}, PersistentWnd::kDialog, false, {}},
        {{100, 2000, 300, 2100}, PersistentWnd::kDialog, false, {}},
        // Only a sliver of the caption on screen: not reachable.
        {{-190, 100, 10, 200}, PersistentWnd::kDialog, false, {}},
        // Sized windows take the stored size too.
        {{100, 100, 900, 700}, PersistentWnd::kSizable, true, {100, 100, 900, 700}},
        {{100, 100, 900, 700}, PersistentWnd::kPosition | PersistentWnd::kWidth, true, {100, 100, 900, 200}},
        // Larger than its screen: onto the screen it overlaps most (the right
        // one here), the caption corner at the screen's.
        {{1000, 500, 3500, 3000}, PersistentWnd::kSizable, true, {1920, 0, 4420, 2500}},
        // Nothing to restore.
        {{500, 300, 700, 400}, PersistentWnd::kOnScreen, false, {}},
    };
    for (const Case& c : cases) {
        RECT placed{};
        const bool applied = PersistentWnd::PlaceFromStored(c.stored, current, c.kind, &placed);
        EXPECT_EQ(applied, c.applied) << c.stored.left << "," << c.stored.top << " kind " << c.kind;
        // A refused placement has no rectangle to compare, and a wrong verdict has already been
        // reported above.
        if (!applied || !c.applied) continue;
        EXPECT_EQ(placed.left, c.placed.left) << c.stored.left << " kind " << c.kind;
        EXPECT_EQ(placed.top, c.placed.top) << c.stored.left << " kind " << c.kind;
        EXPECT_EQ(placed.right, c.placed.right) << c.stored.left << " kind " << c.kind;
        EXPECT_EQ(placed.bottom, c.placed.bottom) << c.stored.left << " kind " << c.kind;
    }
}

// Uses no fixture, so the screens come from the platform. Their number and sizes depend on the
// machine, so only a non-empty list of proper rectangles is required.
TEST(ScreenAreas, ThePlatformReportsAtLeastOneScreen) {
    std::vector<RECT> screens = kova::ui::ScreenWorkAreas();
    ASSERT_FALSE(screens.empty());
    for (const RECT& s : screens) {
        EXPECT_GT(s.right, s.left);
        EXPECT_GT(s.bottom, s.top);
    }
}

}  // namespace
