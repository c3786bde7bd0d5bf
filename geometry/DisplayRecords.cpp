/*
 * Converts lights and materials between their fields and two outside forms: the binary archive,
 * and for materials a line of numbers in a text file. Each Serialize handles both directions, and
 * its storing and loading branches must name the fields in the same order, because the archive
 * form carries no field names. Packed colours become floats through display::ToFloats, which the
 * getters of both classes share.
 */
#include "geometry/DisplayRecords.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(Light, CObject, 0)
FW_IMPLEMENT_SERIAL(Material, CObject, 0)

namespace {
// Typed BYTE so that the stream operators write and read exactly one byte for it.
constexpr BYTE kRecordVersion = 0;
}  // namespace

void display::ToFloats(uint32_t colour, uint8_t alpha, float out[4]) {
    // Red is taken from the low byte: colour 0x030201 with alpha 255 gives 1/255, 2/255, 3/255 and
    // 1.0.
    out[0] = static_cast<float>(colour & 0xFF) / 255.0f;
    out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    out[3] = static_cast<float>(alpha) / 255.0f;
}

void Light::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kRecordVersion << Enabled << Ambient << AmbientAlpha << Diffuse << DiffuseAlpha << Specular
           << SpecularAlpha << SpotExponent << SpotCutoff << ConstantAttenuation << LinearAttenuation
           << QuadraticAttenuation;
        Position.Serialize(ar);
        Direction.Serialize(ar);
        return;
    }
    // Read to move past the byte; its value selects nothing.
    BYTE version = 0;
    ar >> version >> Enabled >> Ambient >> AmbientAlpha >> Diffuse >> DiffuseAlpha >> Specular >> SpecularAlpha >>
        SpotExponent >> SpotCutoff >> ConstantAttenuation >> LinearAttenuation >> QuadraticAttenuation;
    Position.Serialize(ar);
    Direction.Serialize(ar);
}

bool Material::operator==(const Material& other) const {
    return FirstColour == other.FirstColour && FirstAlpha == other.FirstAlpha && SecondColour == other.SecondColour &&
           SecondAlpha == other.SecondAlpha && Shininess == other.Shininess && ThirdColour == other.ThirdColour &&
           ThirdAlpha == other.ThirdAlpha;
}

// A field added, dropped or moved in one branch needs the same change in the other, or the fields
// after it load from the wrong bytes.
void Material::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kRecordVersion << Name << FirstColour << FirstAlpha << SecondColour << SecondAlpha << Shininess
           << ThirdColour << ThirdAlpha;
        return;
    }
    BYTE version = 0;
    ar >> version >> Name >> FirstColour >> FirstAlpha >> SecondColour >> SecondAlpha >> Shininess >> ThirdColour >>
        ThirdAlpha;
}

bool Material::ReadText(std::FILE* file) {
    if (!file) return false;
    // The numbers land in a temporary array first, so a failed read leaves the material unchanged.
    int v[7] = {};
    // The last conversion discards the rest of the line and is not counted, hence the 7. An alpha
    // read as 257 is stored as 1 by the masks below.
    if (std::fscanf(file, "%d%d%d%d%d%d%d%*[^\n]", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) != 7) return false;
    FirstColour = static_cast<uint32_t>(v[0]);
    FirstAlpha = static_cast<uint8_t>(v[1] & 0xFF);
    SecondColour = static_cast<uint32_t>(v[2]);
    SecondAlpha = static_cast<uint8_t>(v[3] & 0xFF);
    Shininess = static_cast<uint8_t>(v[4] & 0xFF);
    ThirdColour = static_cast<uint32_t>(v[5]);
    ThirdAlpha = static_cast<uint8_t>(v[6] & 0xFF);
    return true;
}

bool Material::WriteText(std::FILE* file) const {
    if (!file) return false;
    if (std::fprintf(file, "%s\n", Name.c_str()) < 0) return false;
    // Colours are cast to int to match %d. One with its top bit set prints as a negative number,
    // which ReadText's cast turns back into the same bits.
    return std::fprintf(file, "%d %d %d %d %d %d %d\n", static_cast<int>(FirstColour), FirstAlpha,
                        static_cast<int>(SecondColour), SecondAlpha, Shininess, static_cast<int>(ThirdColour),
                        ThirdAlpha) >= 0;
}
