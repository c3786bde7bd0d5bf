/*
 * Drives the TrackArm's library through one function pointer: commands go out as blocks through
 * Send, and a command with an answer finds it in the same block afterwards. OpenTrackArm loads the
 * library, runs the opening commands in a fixed order and last hands over m_update, the block the
 * library writes readings into. RunSampling depends on that registration: it waits on the event
 * stored in the block, copies the block, judges the copy and sets the arm's position and probe
 * direction. The entry pointer doubles as the loaded state, while m_opened tells the destructor
 * whether the library was given the block.
 */
#include "devices/faro/TrackArmInterface.h"

#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "devices/faro/LibraryEvent.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/KovaFolders.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/ui/System.h"

using namespace faro;

FW_IMPLEMENT_DYNAMIC(TrackArmInterface, CObject)

namespace {

// The library's own boxes: plain, without an icon.
void Say(const CString& text) { AfxMessageBox(text, MB_OK); }

// Update blocks of libraries that would not close: the library may still
// write into them, so they live as long as the program.
void KeepForTheLibrary(std::unique_ptr<TrackArmUpdateBlock> block) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<TrackArmUpdateBlock>> kept;
    std::lock_guard<std::mutex> lock(mutex);
    // Moving the pointer leaves the block at its heap address, also when the vector grows, so the
    // address the library holds stays valid.
    kept.push_back(std::move(block));
}

// Korvane's lengths per metre: the host link's inch factor.
double InchesPerMetre() {
    // Without a host link, or before it has a positive factor, exact inches are used: 1 / 0.0254
    // is about 39.37, so the division in RunSampling has no zero to meet.
    return theApp.HostLink && theApp.HostLink->MetresToHost > 0.0 ? theApp.HostLink->MetresToHost : 1.0 / 0.0254;
}

bool Finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TrackArmInterface::TrackArmInterface(ArmBase* arm) : m_arm(arm), m_update(std::make_unique<TrackArmUpdateBlock>()) {}

// After a successful CloseTrackArm the entry is null and nothing is left to do. A refused close
// with m_opened still 0 lets the block go with this object, since OpenTrackArm had not handed it
// over.
TrackArmInterface::~TrackArmInterface() {
    if (!m_entry) return;
    // Ended without a close: close quietly; a library that refuses keeps
    // the block it was given.
    FaroBlock close(kTrackArmClose);
    if (Send(close)) {
        FreeDynamicLibrary(m_library);
    } else if (m_opened) {
        KeepForTheLibrary(std::move(m_update));
    }
}

// Answers 0, the library's own failure value, when nothing is loaded, so the commands built on it
// fail instead of calling through a null pointer.
int TrackArmInterface::Send(FaroBlock& block) { return m_entry ? m_entry(block.Data()) : 0; }

bool TrackArmInterface::SendCode(int32_t code) {
    FaroBlock block(code);
    return Send(block) != 0;
}

// Only drops the pointers; callers free the library first. m_update stays, so a later open
// registers the same block again.
void TrackArmInterface::ForgetLibrary() {
    m_library = nullptr;
    m_entry = nullptr;
    m_opened = 0;
}

bool TrackArmInterface::OpenTrackArm() {
    CString devices;
    if (!FindKovaDir("Devices", devices)) {
        Say("Devices directory not found. Invalid installation for TrackArm.");
        return false;
    }
    // The folder and the file name are joined as they are, so the folder has to end with its
    // separator.
    if (!LoadTrackArmDriver(devices + kFaroComboLibrary)) return false;
    // The library writes every position update into this block from now on.
    if (!m_entry(m_update->Data())) Say("BAD POSITION UPDATE");
    // Set even when the registration was answered with 0: from here on the block is treated as
    // being in the library's hands.
    m_opened = 1;
    return true;
}

bool TrackArmInterface::LoadTrackArmDriver(const CString& libraryPath) {
    // A library that would not close is still loaded: it is used again
    // rather than loaded a second time.
    if (!m_entry) {
        std::string error;
        LibraryHandle library = LoadDynamicLibrary(libraryPath.str(), &error);
        if (!library) {
            AfxMessageBox(CString(error.c_str()), MB_OK | MB_ICONWARNING);
            return false;
        }
        void* entry = FindLibraryEntry(library, kCmmSpecificEntry);
        if (!entry) {
            Say("Could not find CmmSpecific Procedure");
            FreeDynamicLibrary(library);
            return false;
        }
        m_library = library;
        m_entry = reinterpret_cast<CmmSpecificEntry>(entry);
    }
    // The commands from here on are also sent to a library that was already loaded. Only a failed
    // initialise or open ends the opening; the other failures are told and passed over.
    const CString folder = KovaInstallFolder();
    FaroBlock install = MakeInstallFolderBlock(folder);
    if (!Send(install)) Say("BAD SET INSTALL DIRECTORY IN OPEN");
    FaroBlock initialise = MakeFolderBlock(kTrackArmInitialise, folder);
    if (!Send(initialise)) {
        Say("BAD INIT");
        // Not opened and given no block yet: nothing of it is needed.
        FreeDynamicLibrary(m_library);
        ForgetLibrary();
        return false;
    }
    // Inches are asked for before the open and once more after it. RunSampling divides the
    // readings by inches per metre, so other units would give a wrongly scaled position.
    if (!SetUnits(true)) Say("BAD INCHES IN LoadDevice");
    if (!ConfigureDevice()) Say("BAD Configure");
    FaroBlock open = MakeFolderBlock(kTrackArmOpen, folder);
    if (!Send(open)) {
        Say("BAD OPEN");
        // The library is initialised by now, so it gets a close command before it is freed, unlike
        // after the failed initialise above.
        CloseTrackArm();
        return false;
    }
    if (!SetUnits(true)) Say("BAD INCHES IN LoadDevice (2)");
    if (!SendCode(kTrackArmDeviceInformation)) Say("BAD Device INFO");
    FaroBlock mode(kTrackArmSetModeValue);
    mode.Put<int32_t>(trackarm::kModeValueAt, trackarm::kModeValue);
    Send(mode);
    // Kept because SelfTest decides by it without asking the library again; RunSampling refreshes
    // it.
    m_deviceMode = GetDeviceMode();
    return true;
}

// False only when the library accepted the close but could not be freed; it is forgotten all the
// same. A refused close answers true and leaves the library loaded, which IsLoaded still shows.
bool TrackArmInterface::CloseTrackArm() {
    if (!m_entry) return true;
    if (!SendCode(kTrackArmClose)) {
        AfxMessageBox("Failed to close the TrackArm Driver", MB_OK | MB_ICONERROR);
        return true;
    }
    const bool freed = FreeDynamicLibrary(m_library);
    ForgetLibrary();
    return freed;
}

bool TrackArmInterface::ConfigureDevice() { return SendCode(kTrackArmConfigureDevice); }

bool TrackArmInterface::SetUnits(bool inches) { return SendCode(inches ? kTrackArmUnitsInches : kTrackArmUnitsOther); }

int TrackArmInterface::GetDeviceMode() {
    FaroBlock block(kTrackArmGetDeviceMode);
    if (!Send(block)) return 0;
    return block.Get<int32_t>(trackarm::kDeviceModeAt);
}

bool TrackArmInterface::LocateArm(Transform& out) {
    // The library locates the arm; the transform it found is read after.
    if (!SendCode(kTrackArmLocateArm)) return false;
    return GetTrackerTransform(out);
}

bool TrackArmInterface::GetTrackerTransform(Transform& out) {
    FaroBlock block(kTrackArmGetTrackerTransform);
    if (!Send(block)) return false;
    bool finite = true;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Row 2, column 1 is read at 8 + 8 * 7 = 64; the ninth value ends at 80, where the
            // translation begins.
            const double value = block.Get<double>(trackarm::kRotationAt + 8 * (3 * row + column));
            finite = finite && std::isfinite(value);
            out.SetElement(row, column, value);
        }
    }
    const Vector translation(block.Get<double>(trackarm::kTranslationAt), block.Get<double>(trackarm::kTranslationAt + 8),
                             block.Get<double>(trackarm::kTranslationAt + 16));
    // The result is filled in before it is judged, so a caller must not use it after a false
    // answer.
    out.SetTranslation(translation);
    out.Debug("TrackArm tracker transform");
    // A diagonal of exactly 1.0 is what the library leaves when it found
    // nothing; values that are not numbers would reach Korvane as they are.
    if (!finite || !Finite(translation)) return false;
    for (int i = 0; i < 3; ++i)
        if (out.GetElement(i, i) == 1.0) return false;
    return true;
}

// Passes only if the library lowers the sentinel by more than 1. The result of Send is not needed:
// a failed command leaves 12345.678 in place, which is not below 12344.678. Devices in a mode
// other than 0 pass without being asked.
bool TrackArmInterface::SelfTest() {
    if (m_deviceMode != 0) return true;
    FaroBlock block(kTrackArmSelfTest);
    block.Put<double>(trackarm::kSelfTestInputAt, 0.0);
    block.Put<double>(trackarm::kSelfTestSentinelAt, trackarm::kSelfTestSentinel);
    Send(block);
    return block.Get<double>(trackarm::kSelfTestSentinelAt) < trackarm::kSelfTestPassBelow;
}

bool TrackArmInterface::GetSampleUpdate() { return SendCode(kTrackArmGetSampleUpdate); }

bool TrackArmInterface::RequestSampleUpdates(int first, int second) {
    FaroBlock block(kTrackArmRequestSampleUpdates);
    block.Put<int32_t>(trackarm::kArgumentsAt, first);
    block.Put<int32_t>(trackarm::kArgumentsAt + 4, second);
    return Send(block) != 0;
}

bool TrackArmInterface::StartMeasurement() { return SendCode(kTrackArmStartMeasurement); }
bool TrackArmInterface::StopMeasurement() { return SendCode(kTrackArmStopMeasurement); }
bool TrackArmInterface::EndSampling() { return SendCode(kTrackArmEndSampling); }

// The three integers lie at 4, 8 and 12, directly before the double at 16. Unlike the other
// commands, a negative result counts as a failure here.
bool TrackArmInterface::SendCommand41(int first, int second, int third, double value) {
    FaroBlock block(kTrackArmCommand41);
    block.Put<int32_t>(trackarm::kArgumentsAt, first);
    block.Put<int32_t>(trackarm::kArgumentsAt + 4, second);
    block.Put<int32_t>(trackarm::kArgumentsAt + 8, third);
    block.Put<double>(trackarm::kCommand41ValueAt, value);
    return Send(block) > 0;
}

bool TrackArmInterface::ValidatePositionUpdate(const TrackArmUpdateBlock& update) {
    const int8_t flags = update.UpdateFlags();
    const uint8_t bits = static_cast<uint8_t>(flags);
    // The bits are tested in this order, so bit 0 outweighs the rest: flags 3 pass without the
    // time-out message. Time-out and data error are told, but the remaining fields still decide.
    if (bits == 0 || (bits & 0x01)) {
    } else if (bits & 0x02) {
        Say("Time out flag set in position update; device malfunction");
    } else if (bits & 0x10) {
        return false;
    } else if (bits & 0x04) {
        Say(" Error in Data");
    } else {
        Say(CString::Formatted("Invalid cUpdateFlag %ld", static_cast<long>(flags)));
        return false;
    }

    const int32_t buttons = update.ButtonBits();
    // Only the two button bits may be set; a value such as 4 is refused without a message.
    if (buttons & ~0x3) return false;
    if ((buttons & 0x2) && update.FrontPushed() == 0) {
        Say("Mismatch in front button pushed flags");
        return false;
    }
    if ((buttons & 0x1) && update.BackPushed() == 0) {
        Say("Mismatch in back button pushed flags");
        return false;
    }

    // The type table has room for fewer points than the count may say; a
    // count it cannot describe is refused rather than read past its end.
    const int32_t count = update.PointCount();
    // A count of 0 is valid and skips the table. With 1024 slots, counts from 1025 to 2048 are
    // refused although they lie within the library's own limit.
    if (count != 0 && (count < 1 || count > TrackArmUpdateBlock::kMaxPointCount ||
                       count > TrackArmUpdateBlock::kPointTypeSlots)) {
        Say(CString::Formatted("Invalid number of points %ld", static_cast<long>(count)));
        return false;
    }
    bool unknownTypeTold = false;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t type = update.PointType(i);
        switch (type) {
        case 0:
            if (count != 1) {
                Say(CString::Formatted("USB Device has an invalid number of points %ld", static_cast<long>(count)));
                return false;
            }
            break;
        // Each point is checked against the count of the whole update, so types 3 and 5 together
        // pass with two points, while three points of type 1 are refused at the first.
        case 1:
        case 3:
            if (count != 2 && count != 4) {
                Say(CString::Formatted("Laser Tracker Device has an invalid number of points %ld",
                                       static_cast<long>(count)));
                return false;
            }
            break;
        case 2: Say("Invalid reading type( cannot be both front and back"); return false;
        case 4: Say("Invalid reading type( COMP POINT)"); return false;
        case 5: break;
        default:
            // Told once per update, however many points carry it.
            if (!unknownTypeTold) Say(CString::Formatted("Invalid point type %8X", static_cast<unsigned>(type)));
            unknownTypeTold = true;
            break;
        }
    }
    return true;
}

// True means that sampling was started and ended, not that a position was taken: a time-out, a
// failed wait or too many rejections also end in true and leave the arm as it was.
bool TrackArmInterface::RunSampling() {
    m_rejectedUpdates = 0;
    ResetLibraryEvent(m_update->Event());
    m_deviceMode = GetDeviceMode();
    if (m_deviceMode == 0) {
        if (!StartMeasurement()) {
            Say("Could not start measurement command");
            return false;
        }
    } else {
        Delay(0.5, 1);
        if (!GetSampleUpdate()) {
            Say("BAD GetSampleUpdate");
            return false;
        }
        if (!RequestSampleUpdates(1, 1)) {
            Beep(1000, 50);
            return false;
        }
    }

    // The library writes the block from its own thread: each update is
    // judged on a copy taken after the event.
    auto update = std::make_unique<TrackArmUpdateBlock>();
    for (;;) {
        void* event = m_update->Event();
        const EventWait wait = WaitForLibraryEvent(event, kUpdateWaitMs);
        *update = *m_update;
        // The flags are cleared in the library's block only; the copy keeps them for
        // ValidatePositionUpdate.
        m_update->ClearUpdateFlags();
        ResetLibraryEvent(event);
        std::this_thread::yield();
        // The copy is not looked at after a time-out or a failed wait, since no event announced a
        // new reading.
        if (wait == EventWait::TimedOut) break;
        if (wait == EventWait::Failed) {
            Beep(1000, 50);
            break;
        }
        const Vector reading = update->Reading();
        const double a = update->AngleA();
        const double b = update->AngleB();
        if (ValidatePositionUpdate(*update) && Finite(reading) && std::isfinite(a) && std::isfinite(b)) {
            if (m_arm) {
                // A unit vector: a is the tilt away from +z and b the turn about z. With a = 0 it
                // is (0, 0, 1) whatever b is.
                m_arm->ProbeDirection = Vector(std::sin(b) * std::sin(a), -std::cos(b) * std::sin(a), std::cos(a));
                m_arm->Position = reading / InchesPerMetre();
            }
            break;
        }
        // The count goes up before the comparison, so the eleventh rejection ends the run, not the
        // tenth.
        if (++m_rejectedUpdates > kMaxRejectedUpdates) break;
    }

    // Only mode 0 was started with StartMeasurement, so only it is stopped; the end of sampling is
    // sent in both modes.
    if (m_deviceMode == 0) StopMeasurement();
    EndSampling();
    return true;
}
