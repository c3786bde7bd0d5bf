#include "platform/kova/ui/AudibleError.h"

#include <cmath>

#include "platform/ui/System.h"
#include "platform/ui/WindowSystem.h"

AudibleError::AudibleError() = default;

// The message window goes with its object (CWnd's destructor takes it down
// when the window system is still there).
AudibleError::~AudibleError() { Stop(); }

void AudibleError::SetError(double distance) {
    if (std::isnan(distance)) {
        m_hasDistance = false;
        return;
    }
    m_distance = distance;
    m_hasDistance = true;
}

void AudibleError::SetParams(double good, double workingField) {
    // Thresholds that are not numbers or are negative would make every
    // distance "good" or none; such values keep the ones in force.
    if (std::isfinite(good) && good >= 0) m_good = good;
    if (std::isfinite(workingField) && workingField >= 0) m_workingField = workingField;
}

void AudibleError::Start() {
    m_hasDistance = false;
    if (!m_window.m_hWnd && !m_window.CreateMessageWindow("Kova Audible Error")) return;
    m_toneSounded = false;
    m_running = m_window.SetTimer(kTimerId, kPollPeriod) != 0;
}

void AudibleError::Stop() {
    m_running = false;
    if (m_window.m_hWnd && fw::HasSystem()) m_window.KillTimer(kTimerId);
}

AudibleError::Tone AudibleError::ToneFor(double distance, double good, double workingField) {
    Tone tone;
    if (std::isnan(distance)) return tone;
    distance = std::fabs(distance);
    if (distance <= good) {
        tone.audible = true;
        tone.frequency = kGoodFrequency;
        tone.period = kGoodPeriod;
        return tone;
    }
    if (workingField <= good || distance > workingField) return tone;
    const double f = (distance - good) / (workingField - good);  // in (0, 1]
    tone.audible = true;
    tone.frequency = static_cast<uint32_t>(std::lround(kNearFrequency - f * (double(kNearFrequency) - kFarFrequency)));
    tone.period = static_cast<uint32_t>(std::lround(kNearPeriod + f * (double(kFarPeriod) - kNearPeriod)));
    return tone;
}

AudibleError::Tone AudibleError::CurrentTone() const {
    if (!m_hasDistance) return Tone{};
    return ToneFor(m_distance, m_good, m_workingField);
}

void AudibleError::Tick() {
    if (!m_running) {
        m_window.KillTimer(kTimerId);
        return;
    }
    const Tone tone = CurrentTone();
    if (!tone.audible) {
        m_toneSounded = false;  // back in range: heard at once
        return;
    }
    const DWORD now = GetTickCount();
    if (m_toneSounded && now - m_lastToneStart < tone.period) return;
    m_toneSounded = true;
    m_lastToneStart = now;
    Beep(tone.frequency, kToneDuration);
}

void AudibleError::MessageWindow::OnTimer(UINT_PTR id) {
    if (id == kTimerId) m_owner->Tick();
}
