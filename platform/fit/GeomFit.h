#pragma once
// The fitting library's common part: the data set a fit works on, its
// summary, its error text and the report lines every fit offers.
//
// Data: each point has a name, a position and two radii, the probe radius it
// was taken with and the compensation radius the fit applies (see each fit
// for what it does with it). Lengths are in whatever unit the caller adds
// the points in; every result, summary and report is in that same unit (the
// library converts nothing). UnitName only labels the report lines, and
// WorkingFrame maps positions and directions in the report lines (identity by
// default), never the results themselves.
//
// A fit either succeeds (Fit returns non-zero, the result and the per-point
// deviations are set) or fails (0, GetLastError says why, and Stats then
// answers 0 until the next successful fit).

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

#include <vector>

struct GFDataPoint {
    CString Name;
    Vector Point;
    double ProbeRadius = 0.0;
    double CompensationRadius = 0.0;
};

class GFDataSet {
public:
    void Add(const CString& name, const Vector& point, double probeRadius, double compensationRadius);
    void Clear() { m_points.clear(); }
    int GetSize() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    // An index outside the set raises kova::InvalidArgument.
    const GFDataPoint& GetAt(int index) const;
    VectorArray GetPositions() const;

private:
    std::vector<GFDataPoint> m_points;
};

// The deviations of a fit: signed distances of the points from the fitted
// figure (positive outside a surface; a line's are distances, never
// negative).
struct FitSummary {
    int PointCount = 0;
    double MaxError = 0.0;      // the largest |deviation|
    double RmsError = 0.0;      // root of the mean squared deviation
    double MinDeviation = 0.0;  // the most negative deviation
    double MaxDeviation = 0.0;  // the most positive deviation
};

class GeomFit : public CObject {
public:
    // The only method: least squares of the orthogonal distances.
    static constexpr int kLeastSquares = 1;

    GeomFit() = default;
    GeomFit(const GeomFit&) = default;
    GeomFit& operator=(const GeomFit&) = default;
    ~GeomFit() override = default;

    void AddData(const CString& name, const Vector& point, double probeRadius, double compensationRadius) {
        DataSet.Add(name, point, probeRadius, compensationRadius);
    }
    // Non-zero: the solver writes one debug line per iteration.
    void ShowProgress(int show) { m_showProgress = show; }

    // Fits the data set; non-zero on success. summary, when given, receives
    // the summary of the fit.
    virtual int Fit(int method, FitSummary* summary) = 0;
    // The summary of the last successful fit; 0 (summary untouched) when
    // there is none.
    int Stats(FitSummary& summary) const;
    const CString& GetLastError() const { return m_lastError; }
    bool HasResult() const { return m_hasResult; }
    // The deviation of data point i in the last successful fit.
    const std::vector<double>& GetDeviations() const { return m_deviations; }

    // Report lines, appended to lines.
    void ReportStats(CStringArray& lines) const;
    // One line per point, name and deviation, at most maxPoints of them.
    void ReportPointResults(CStringArray& lines, int maxPoints) const;
    // One line per point, name and position, at most maxPoints of them.
    void ReportPtsUsed(CStringArray& lines, int maxPoints) const;
    void ReportWorkingFrameAndUnits(CStringArray& lines) const;

    GFDataSet DataSet;
    Transform WorkingFrame;
    CString UnitName;

protected:
    // Start of every Fit: forgets the previous result.
    void BeginFit();
    int Fail(const CString& message);
    int Succeed(std::vector<double> deviations, FitSummary* summary);
    // Common refusals: the method, the point count, finite positions.
    bool CheckData(int method, int minimumPoints, const char* figure);
    // "x y z" of a position or direction in the working frame.
    CString FormatPoint(const Vector& p) const;
    CString FormatDirection(const Vector& d) const;
    int ShowingProgress() const { return m_showProgress; }

private:
    CString m_lastError;
    bool m_hasResult = false;
    std::vector<double> m_deviations;
    FitSummary m_summary;
    int m_showProgress = 0;
};
