/*
 * Holds the data points and carries the outcome of a fit from the solver to the report lines. A
 * derived Fit calls BeginFit, then CheckData, and ends in Fail or Succeed, whose return values it
 * can hand on as its own. Those calls keep the result flag, the deviations, the summary and the
 * error text in step. Stats, ReportStats and ReportPointResults look at the flag first;
 * ReportPtsUsed and ReportWorkingFrameAndUnits work from the inputs alone and need no fit.
 */
#include "platform/fit/GeomFit.h"

#include "platform/kova/util/InvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <string>

void GFDataSet::Add(const CString& name, const Vector& point, double probeRadius, double compensationRadius) {
    m_points.push_back({name, point, probeRadius, compensationRadius});
}

const GFDataPoint& GFDataSet::GetAt(int index) const {
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetSize()) throw kova::InvalidArgument("data point " + std::to_string(index));
    return m_points[static_cast<size_t>(index)];
}

// The order of the set is kept, so position i belongs to data point i; the fits rely on this when
// they store deviations.
VectorArray GFDataSet::GetPositions() const {
    VectorArray positions;
    for (const GFDataPoint& p : m_points) positions.Add(p.Point);
    return positions;
}

int GeomFit::Stats(FitSummary& summary) const {
    if (!m_hasResult) return 0;
    summary = m_summary;
    return 1;
}

void GeomFit::BeginFit() {
    m_hasResult = false;
    m_deviations.clear();
    m_summary = FitSummary();
    m_lastError.Empty();
}

// Returns 0 so that a Fit can end with "return Fail(...)". The summary is not reset here; Stats
// withholds it while m_hasResult is false.
int GeomFit::Fail(const CString& message) {
    m_hasResult = false;
    m_deviations.clear();
    m_lastError = message;
    return 0;
}

// Deviations of -3 and 4 give a MaxError of 4, a range from -3 to 4 and an RmsError of sqrt(25 /
// 2), about 3.54.
int GeomFit::Succeed(std::vector<double> deviations, FitSummary* summary) {
    FitSummary s;
    s.PointCount = static_cast<int>(deviations.size());
    double sum = 0.0;
    for (size_t i = 0; i < deviations.size(); ++i) {
        const double d = deviations[i];
        s.MaxError = std::max(s.MaxError, std::fabs(d));
        // The first deviation seeds both ends of the range. Starting from the default 0 would
        // report a minimum of 0 for deviations 2 and 5.
        s.MinDeviation = i == 0 ? d : std::min(s.MinDeviation, d);
        s.MaxDeviation = i == 0 ? d : std::max(s.MaxDeviation, d);
        sum += d * d;
    }
    s.RmsError = deviations.empty() ? 0.0 : std::sqrt(sum / deviations.size());
    m_summary = s;
    m_deviations = std::move(deviations);
    m_hasResult = true;
    m_lastError.Empty();
    if (summary) *summary = s;
    return 1;
}

// On a refusal Fail has already stored the message, so the caller only has to return 0.
bool GeomFit::CheckData(int method, int minimumPoints, const char* figure) {
    if (method != kLeastSquares) {
        Fail(CString::Formatted("Fit method %d is not available; only least squares (%d) is.", method, kLeastSquares));
        return false;
    }
    if (DataSet.GetSize() < minimumPoints) {
        Fail(CString::Formatted("A %s needs at least %d points; %d given.", figure, minimumPoints, DataSet.GetSize()));
        return false;
    }
    for (int i = 0; i < DataSet.GetSize(); ++i) {
        const GFDataPoint& p = DataSet.GetAt(i);
        // One NaN or infinity would spread through the mean into the whole result.
        if (!std::isfinite(p.Point.x) || !std::isfinite(p.Point.y) || !std::isfinite(p.Point.z) ||
            !std::isfinite(p.CompensationRadius)) {
            Fail(CString::Formatted("Point %d (%s) is not a finite position.", i + 1, p.Name.GetString()));
            return false;
        }
    }
    return true;
}

CString GeomFit::FormatPoint(const Vector& p) const {
    const Vector w = WorkingFrame.TransformPoint(p);
    return CString::Formatted("%f %f %f", w.x, w.y, w.z);
}

CString GeomFit::FormatDirection(const Vector& d) const {
    const Vector w = WorkingFrame.TransformDirection(d);
    return CString::Formatted("%f %f %f", w.x, w.y, w.z);
}

void GeomFit::ReportStats(CStringArray& lines) const {
    if (!m_hasResult) {
        lines.Add("No fit result." + (m_lastError.IsEmpty() ? CString() : " " + m_lastError));
        return;
    }
    const char* u = UnitName.GetString();
    lines.Add(CString::Formatted("Points used: %d", m_summary.PointCount));
    lines.Add(CString::Formatted("Maximum error: %f %s", m_summary.MaxError, u));
    lines.Add(CString::Formatted("RMS error: %f %s", m_summary.RmsError, u));
    lines.Add(CString::Formatted("Deviations from %f to %f %s", m_summary.MinDeviation, m_summary.MaxDeviation, u));
}

void GeomFit::ReportPointResults(CStringArray& lines, int maxPoints) const {
    if (!m_hasResult) return;
    const int n = static_cast<int>(m_deviations.size());
    // The clamp turns a negative maxPoints into 0. With 12 points and a maxPoints of 10, ten lines
    // are followed by "... 2 more points".
    const int shown = std::clamp(maxPoints, 0, n);
    for (int i = 0; i < shown; ++i) {
        // Deviation i is paired with data point i, so the data set must still hold the fitted
        // points in their order; after a Clear, GetAt would raise.
        lines.Add(CString::Formatted("%d %s: %f %s", i + 1, DataSet.GetAt(i).Name.GetString(), m_deviations[i],
                                     UnitName.GetString()));
    }
    if (shown < n) lines.Add(CString::Formatted("... %d more points", n - shown));
}

void GeomFit::ReportPtsUsed(CStringArray& lines, int maxPoints) const {
    const int n = DataSet.GetSize();
    const int shown = std::clamp(maxPoints, 0, n);
    for (int i = 0; i < shown; ++i) {
        const GFDataPoint& p = DataSet.GetAt(i);
        lines.Add(CString::Formatted("%d %s: %s", i + 1, p.Name.GetString(), FormatPoint(p.Point).GetString()));
    }
    if (shown < n) lines.Add(CString::Formatted("... %d more points", n - shown));
}

void GeomFit::ReportWorkingFrameAndUnits(CStringArray& lines) const {
    const Vector o = WorkingFrame.GetTranslation();
    const Vector x = WorkingFrame.GetXAxis(), y = WorkingFrame.GetYAxis(), z = WorkingFrame.GetZAxis();
    lines.Add(CString::Formatted("Working frame origin: %f %f %f", o.x, o.y, o.z));
    lines.Add(CString::Formatted("Working frame X axis: %f %f %f", x.x, x.y, x.z));
    lines.Add(CString::Formatted("Working frame Y axis: %f %f %f", y.x, y.y, y.z));
    lines.Add(CString::Formatted("Working frame Z axis: %f %f %f", z.x, z.y, z.z));
    lines.Add("Units: " + (UnitName.IsEmpty() ? CString("those of the data") : UnitName));
}
