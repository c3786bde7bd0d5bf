#pragma once
// Display records kept in the settings' archive format: a light source and
// a surface material with their colours. Colours are 32-bit RGB values (red
// in the low byte); alphas and the shininess are single bytes.
//
// Archive forms (as records their classes are stored as "Light" and
// "Material", schema 0; both write a version byte 0 first and skip it when
// reading):
//   Light:    version, enabled (byte), ambient colour, alpha, diffuse
//             colour, alpha, specular colour, alpha, spot exponent, spot
//             cutoff, constant, linear and quadratic attenuation (doubles),
//             position and direction (Vector's form).
//   Material: version, name, first colour, alpha, second colour, alpha,
//             shininess, third colour, alpha.
//
// Material's text form is two lines: the name, then the seven numbers
// "first colour, alpha, second colour, alpha, shininess, third colour,
// alpha". WriteText writes both; ReadText reads the numbers line only, the
// caller having taken the name line.

#include <cstdint>
#include <cstdio>

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Vector.h"

namespace display {
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
// A colour and its alpha as four floats 0..1 (red, green, blue, alpha).
void ToFloats(uint32_t colour, uint8_t alpha, float out[4]);
}  // namespace display

class Light : public CObject {
    FW_DECLARE_SERIAL(Light)
public:
    Light() = default;
    Light(const Light&) = default;
    Light& operator=(const Light&) = default;
    ~Light() override = default;

    void Serialize(CArchive& ar) override;

    void GetAmbient(float out[4]) const { display::ToFloats(Ambient, AmbientAlpha, out); }
    void GetDiffuse(float out[4]) const { display::ToFloats(Diffuse, DiffuseAlpha, out); }
    void GetSpecular(float out[4]) const { display::ToFloats(Specular, SpecularAlpha, out); }

    uint8_t Enabled = 0;
    uint32_t Ambient = display::Rgb(20, 20, 20);
    uint8_t AmbientAlpha = 255;
    uint32_t Diffuse = display::Rgb(190, 190, 190);
    uint8_t DiffuseAlpha = 255;
    uint32_t Specular = display::Rgb(30, 30, 30);
    uint8_t SpecularAlpha = 255;
    Vector Position{0, 0, 1};
    Vector Direction{0, 0, -1};
    double SpotExponent = 0.0;
    double SpotCutoff = 180.0;
    double ConstantAttenuation = 1.0;
    double LinearAttenuation = 0.0;
    double QuadraticAttenuation = 0.0;
};

class Material : public CObject {
    FW_DECLARE_SERIAL(Material)
public:
    Material() = default;
    Material(const Material&) = default;
    // All fields and the name.
    Material& operator=(const Material&) = default;
    ~Material() override = default;

    // Colours, alphas and shininess; the name is not compared.
    bool operator==(const Material& other) const;
    bool operator!=(const Material& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

    // The numbers line; false (nothing changed) when it does not hold seven
    // numbers. The alphas and the shininess take the low byte of theirs.
    bool ReadText(std::FILE* file);
    // The name line, then the numbers line; false when a write failed.
    bool WriteText(std::FILE* file) const;

    void GetFirstColour(float out[4]) const { display::ToFloats(FirstColour, FirstAlpha, out); }
    void GetSecondColour(float out[4]) const { display::ToFloats(SecondColour, SecondAlpha, out); }
    void GetThirdColour(float out[4]) const { display::ToFloats(ThirdColour, ThirdAlpha, out); }
    float GetShininess() const { return static_cast<float>(Shininess); }

    uint32_t FirstColour = 0xFF0000;
    uint8_t FirstAlpha = 255;
    uint32_t SecondColour = 0xFFFFFF;
    uint8_t SecondAlpha = 255;
    uint8_t Shininess = 10;
    uint32_t ThirdColour = 0;
    uint8_t ThirdAlpha = 255;
    CString Name;
};
