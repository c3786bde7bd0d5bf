#pragma once
// The fitting library's cone fit: so far its stored settings, the part that
// the settings store keeps from one run to the next. The fit itself (data
// set, solver, reports) builds on this class.
//
// A fit's profile input is a value given to the fit as text: the text in
// force, the text the input goes back to, whether the fit uses the value and
// whether the user may edit it in the fit's own settings. The cone mode sets
// the probe diameter (in Korvane's unit) as used and not editable.
//
// Archive form (no class record): a version byte (1 when written), the name,
// then the probe-diameter input: its text and default text (strings), the
// used and editable flags (one byte each). A version above 1 raises
// CArchiveException.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct FitInput {
    CString Text;
    CString DefaultText;
    bool Used = false;
    bool Editable = true;
};

class ConeFit : public CObject {
public:
    static constexpr BYTE kVersion = 1;

    ConeFit() = default;
    ConeFit(const ConeFit&) = default;
    ConeFit(ConeFit&&) noexcept = default;
    ConeFit& operator=(const ConeFit&) = default;
    ConeFit& operator=(ConeFit&&) noexcept = default;
    ~ConeFit() override = default;

    void Serialize(CArchive& ar) override;

    void SetProbeDiameterInput(const CString& text, const CString& defaultText, bool used, bool editable);

    CString Name;
    FitInput ProbeDiameter;
};
