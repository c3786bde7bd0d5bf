#include "platform/fit/ConeFit.h"

#include "platform/archive/CArchive.h"

#include <string>

void ConeFit::SetProbeDiameterInput(const CString& text, const CString& defaultText, bool used, bool editable) {
    ProbeDiameter.Text = text;
    ProbeDiameter.DefaultText = defaultText;
    ProbeDiameter.Used = used;
    ProbeDiameter.Editable = editable;
}

void ConeFit::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion << Name << ProbeDiameter.Text << ProbeDiameter.DefaultText << ProbeDiameter.Used
           << ProbeDiameter.Editable;
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema,
                "cone fit version " + std::to_string(version) + " is newer than " + std::to_string(kVersion));
    }
    ar >> Name >> ProbeDiameter.Text >> ProbeDiameter.DefaultText >> ProbeDiameter.Used >> ProbeDiameter.Editable;
}
