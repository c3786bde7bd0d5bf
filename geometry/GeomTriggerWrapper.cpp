/*
 * Stores the wrapper's record and runs the path check with the engine in inches and the caller in
 * metres.
 */
#include "geometry/GeomTriggerWrapper.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(GeomTriggerWrapper, CObject, 0)

GeomTriggerWrapper::GeomTriggerWrapper() : m_engine(std::make_unique<GeometryTrigger>()) {}

void GeomTriggerWrapper::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(0);
    } else {
        BYTE unused = 0;
        // Taking this byte off the archive keeps the engine's data in step with what storing
        // wrote.
        ar >> unused;
    }
    m_engine->Serialize(ar);
}

bool GeomTriggerWrapper::Check(const Vector& previous, const Vector& current, const double& tolerance,
                               VectorNamedArray& hits) {
    m_engine->Check(previous / kInchFactor, current / kInchFactor, tolerance, hits);
    hits.Scale(kInchFactor);
    return !hits.IsEmpty();
}
