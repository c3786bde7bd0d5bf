#pragma once
// The audible distance signal ("Screaming Weasel"): while it runs, a tone
// tells the user how far the probe is from the target, so that the eyes can
// stay on the part. Closer means higher and faster:
//
//   distance <= good                : kGoodFrequency Hz every kGoodPeriod ms
//   good < distance <= working field: f = (distance - good) / (field - good),
//                                     frequency kNearFrequency down to
//                                     kFarFrequency, period kNearPeriod up to
//                                     kFarPeriod, both linear in f
//   beyond the working field        : silent (the probe is not near any target)
//   no distance yet since Start, or a distance that is not a number: silent
//
// Distances and thresholds are in metres; a negative distance counts by its
// size (a probe below a surface is as far from it as one above). A working
// field not beyond the good threshold leaves only the good tone.
//
// The tone is driven by a timer of the object's own message window, so it
// sounds while the user-interface thread dispatches messages (the modal
// measuring dialog's loop) and pauses while it does not. Stopped, it is
// silent. Each tone is one framework Beep of kToneDuration ms. The timer looks
// every kPollPeriod ms whether the next tone is due (the period from the last
// tone's start), so a new distance changes the rhythm at once instead of
// after the tone interval of the old one (up to a second).

#include <cstdint>

#include "platform/ui/CWnd.h"

class AudibleError {
public:
    static constexpr uint32_t kGoodFrequency = 2400;
    static constexpr uint32_t kNearFrequency = 1800;
    static constexpr uint32_t kFarFrequency = 400;
    static constexpr uint32_t kGoodPeriod = 150;
    static constexpr uint32_t kNearPeriod = 200;
    static constexpr uint32_t kFarPeriod = 1000;
    static constexpr uint32_t kToneDuration = 40;
    static constexpr uint32_t kPollPeriod = 10;
    static constexpr double kDefaultGood = 0.0005;         // 0.5 mm
    static constexpr double kDefaultWorkingField = 0.025;  // 25 mm

    struct Tone {
        bool audible = false;
        uint32_t frequency = 0;  // Hz
        uint32_t period = 0;     // ms from this tone to the next
    };

    AudibleError();
    ~AudibleError();
    AudibleError(const AudibleError&) = delete;
    AudibleError& operator=(const AudibleError&) = delete;

    void SetError(double distance);
    void SetParams(double good, double workingField);
    // Start forgets the last distance, so an old run's distance is not heard.
    void Start();
    void Stop();

    bool IsRunning() const { return m_running; }
    double GetGood() const { return m_good; }
    double GetWorkingField() const { return m_workingField; }
    // The tone for the current distance and thresholds.
    Tone CurrentTone() const;
    static Tone ToneFor(double distance, double good, double workingField);

private:
    class MessageWindow : public CWnd {
    public:
        explicit MessageWindow(AudibleError* owner) : m_owner(owner) {}
        void OnTimer(UINT_PTR id) override;

    private:
        AudibleError* m_owner;
    };
    static constexpr UINT_PTR kTimerId = 1;

    void Tick();

    MessageWindow m_window{this};
    bool m_running = false;
    bool m_hasDistance = false;
    double m_distance = 0;
    double m_good = kDefaultGood;
    double m_workingField = kDefaultWorkingField;
    bool m_toneSounded = false;  // since Start, or since the last silence
    DWORD m_lastToneStart = 0;
};
