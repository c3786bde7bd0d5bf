// Messages to Korvane besides measurements: the arm-button legends, view
// commands, picks of geometry in Korvane with their answers, the tracker
// selection and jump, the audible distance signal and the geometry
// triggers' definition.

#include <cmath>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "geometry/GeomTriggerWrapper.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "hostlink/StepLog.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/ui/AudibleError.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/kova/ui/TevProgress.h"
#include "platform/kova/util/StringHelper.h"
#include "platform/ui/System.h"
#include "settings/Store.h"
#include "settings/Units.h"

int KovaArm::SendPacket(const KovaPacket& packet) { return Channel.SendPacket(packet); }

int KovaArm::SendReportItem(const char* title, const char* text, const char* line) {
    return SendReportItem(CString(title), CString(text), CString(line));
}

int KovaArm::SendReportItemList(const char* title, const char* text, const char* const* lines, int count) {
    CStringArray list;
    // A null list gives a report without lines whatever the count says, and a null entry becomes
    // an empty line, so the lines after it keep their position.
    for (int i = 0; lines && i < count; ++i) list.Add(lines[i] ? lines[i] : "");
    return SendReportItemList(CString(title), CString(text), list);
}

// ============================================================================
// Button legends and views
// ============================================================================

CString KovaArm::ButtonLegend(int family) {
    // The texts have to agree with the functions that SaveButtonFunctions assigns by the same
    // family numbers. For family 0 it sets button 1 to 4 and button 2 to 7, matching Record and
    // Next Feature here, so a change in one switch needs the same change in the other. A family
    // not listed gets an empty legend.
    switch (family) {
    case 0:
        return "Button1 - short/Record, long/Delete Last\r\nButton2 - short/Next Feature, long/Iterate Measure "
               "Mode\r\nBOTH    - long/Toggle Scanner Mode";
    case 1:
    case 9:
    case 10:
    case 11:
        return "Button1 - short/Next Feature, long/Iterate Measure Mode\r\nButton2 - short/Record, long/Delete "
               "Last\r\nButton3 - short/Next Feature, long/Iterate Measure Mode";
    case 7:
        return "Button1 - short/Record, long/Delete Last\r\nButton 2 - short/Next Feature, long/Iterate Measure "
               "Mode\r\nButton3 - short/Record, long/Delete Last";
    case 8:
        return "Button1 - short/Record, long/Delete Last\r\nButton0 - short/Next Feature, long/Iterate Measure Mode";
    default: return CString();
    }
}

bool KovaArm::SendButtonLegends(bool noMode) {
    // Legends belong to the active interface only; false here means that nothing was sent.
    if (!InterfaceActive) return false;
    KovaIRCAttributesArm attributes;
    attributes.MeasureMode = noMode ? -1 : GetCurrentMeasureMode();
    // The store keeps the diameter in metres and Korvane works in inches, so a probe of 0.00635 m
    // goes out as 0.25.
    attributes.ProbeDiameter = StringHelper::AdjustDoubleForRounding(Store->ProbeDiameter / HostToMetres);
    // Find gives a negative value when the name lacks "Sc". Only such arms of family 8 have the
    // flag forced to 0; the rest send the packet's default.
    if (ArmFamily == 8 && InstrumentShortName.Find("Sc") < 0) attributes.ScannerFlag = 0;
    const CString legend = ButtonLegend(ArmFamily);
    // An empty legend skips the translation lookup and is sent as it is.
    attributes.SetArmButtonFunctions(legend.IsEmpty() ? legend : TevLang(legend));
    return SendKovaIRCPacket(attributes) != 0;
}

int KovaArm::SendViewPacket(KovaPPViewControl& view) {
    view.Flag = 1;
    int sent = SendPacket(view);
    if (view.Command != 1) {
        KovaPPViewControl refresh;
        refresh.Flag = 1;
        refresh.Command = 1;
        // SendPacket stands on the left of the &&, so the refresh goes out even when the view
        // command itself failed. The result is nonzero only if both were sent.
        sent = SendPacket(refresh) && sent;
    }
    return sent;
}

// ============================================================================
// Picks
// ============================================================================

bool KovaArm::RequestAndWait(KovaPacket& request, bool& waiting, const char* title, const char* message) {
    // The flag is a reference to one of the WaitingFor members, which OnGeometryFromKova or
    // OnGeometriesFromKova lowers when the answer arrives; that is the only sign of success the
    // loop has. It is raised before the send so that an answer handled in the very first pump
    // finds it set.
    waiting = true;
    if (!SendPacket(request)) {
        waiting = false;
        LogStep(CString("pick not sent: ") + title);
        return false;
    }
    TevProgress progress(TevLang(title));
    progress.Start();
    progress.SetMsg(TevLang(message));
    progress.StepBar(0);
    Sleep(50);
    ProcessWaitingMessages();
    // The elapsed time is an unsigned difference from this tick, which stays right when the
    // counter wraps around.
    const DWORD start = GetTickCount();
    const double limitMs = PickTimeoutSeconds * 1000.0;
    // The bound is clamped because converting a double beyond the DWORD range is undefined. 30
    // seconds give 30000, anything from 4.0e9 ms up is held at 4000000000, and zero, negative or
    // NaN gives 0, which times out on the first check unless the answer is already in.
    const DWORD limit = limitMs >= 4.0e9 ? 4000000000u : limitMs > 0.0 ? static_cast<DWORD>(limitMs) : 0u;
    for (;;) {
        // Tested before the reasons to give up, so an answer that came in during the last pump
        // counts even if the time has just run out.
        if (!waiting) {
            progress.Kill();
            return true;
        }
        // The user cancelled, Korvane is gone (no answer can come), the
        // program is quitting, or the bound passed.
        const char* why = progress.Cancelled                 ? "cancelled"
                          : !KovaConnected                   ? "connection lost"
                          : GetTickCount() - start >= limit  ? "timed out"
                                                             : nullptr;
        if (why) {
            // Lowered so that a plane arriving late is not taken for the answer to this pick. The
            // other kinds go into their cached geometry whether or not anyone waits.
            waiting = false;
            progress.Kill();
            LogStep(CString("pick ") + why + ": " + title);
            return false;
        }
        Sleep(50);
        // A quit ends the wait only if the same pump brought no answer; with the flag already
        // down, the next round returns true.
        if (!ProcessWaitingMessages() && waiting) {
            waiting = false;
            progress.Kill();
            LogStep(CString("pick ended by quit: ") + title);
            return false;
        }
    }
}

// On success the caller gets a copy of HostPlane, which TakePlane has already converted to metres.
// On failure the argument keeps its old content. The line, cylinder and sphere picks work the same
// way with their own flag and cached geometry.
bool KovaArm::SelectPlaneInKova(KovaIPGeomPlane& plane) {
    KovaIPRequestObject request;
    request.Kind = kKovaPlane;
    request.Count = 1;
    if (!RequestAndWait(request, WaitingForPlane, "Selecting Plane From Kova", "Selecting Plane...")) return false;
    plane = *HostPlane;
    return true;
}

bool KovaArm::SelectLineInKova(KovaIPGeomLine& line) {
    KovaIPRequestObject request;
    request.Kind = kKovaLine;
    request.Count = 1;
    if (!RequestAndWait(request, WaitingForLine, "Selecting Line From Kova", "Selecting Line...")) return false;
    line = *HostLine;
    return true;
}

bool KovaArm::SelectCylinderInKova(KovaIPGeomCylinder& cylinder) {
    KovaIPRequestObject request;
    request.Kind = kKovaCylinder;
    request.Count = 1;
    if (!RequestAndWait(request, WaitingForCylinder, "Selecting Cylinder From Kova", "Selecting Cylinder..."))
        return false;
    cylinder = *HostCylinder;
    return true;
}

bool KovaArm::SelectSphereInKova(KovaIPGeomSphere& sphere) {
    KovaIPRequestObject request;
    request.Kind = kKovaSphere;
    request.Count = 1;
    if (!RequestAndWait(request, WaitingForSphere, "Selecting Sphere From Kova", "Selecting Sphere...")) return false;
    sphere = *HostSphere;
    return true;
}

// Nothing is copied out here, because OnGeometriesFromKova has passed the planes on to
// GeomTriggers by the time it lowers WaitingForGeometries. The multiple picks of all three kinds
// share that one flag, so only one of them can be pending at a time.
bool KovaArm::SelectPlanesInKova() {
    KovaIPRequestMultipleObjects request;
    request.Kind = kKovaPlane;
    return RequestAndWait(request, WaitingForGeometries, "Selecting Planes From Kova", "Selecting Planes...");
}

bool KovaArm::SelectCylindersInKova() {
    KovaIPRequestMultipleObjects request;
    request.Kind = kKovaCylinder;
    return RequestAndWait(request, WaitingForGeometries, "Selecting Cylinder From Kova", "Selecting Cylinder...");
}

bool KovaArm::SelectSpheresInKova() {
    KovaIPRequestMultipleObjects request;
    request.Kind = kKovaSphere;
    return RequestAndWait(request, WaitingForGeometries, "Selecting Spheres From Kova", "Selecting Spheres...");
}

// ============================================================================
// Answers: Korvane's inches become metres in the cached geometries
// ============================================================================

void KovaArm::TakePlane(const KovaIPGeomPlane& plane) {
    *HostPlane = plane;
    // Only the translation is a length; the rotation part of the frame has no unit and stays as
    // copied. An origin 10 inches out becomes 0.254 m.
    HostPlane->Frame.SetTranslation(plane.Frame.GetTranslation() * HostToMetres);
    for (Vector& p : HostPlane->Points) p = p * HostToMetres;
}

void KovaArm::TakeCylinder(const KovaIPGeomCylinder& cylinder) {
    *HostCylinder = cylinder;
    // The assignment above brought everything over in inches, so each length has to be rescaled:
    // the frame's origin, both points and the radius. One left out would mix units within a single
    // cylinder.
    HostCylinder->Frame.SetTranslation(cylinder.Frame.GetTranslation() * HostToMetres);
    HostCylinder->Point1 = cylinder.Point1 * HostToMetres;
    HostCylinder->Point2 = cylinder.Point2 * HostToMetres;
    HostCylinder->Radius = cylinder.Radius * HostToMetres;
}

void KovaArm::TakeSphere(const KovaIPGeomSphere& sphere) {
    *HostSphere = sphere;
    HostSphere->Centre = sphere.Centre * HostToMetres;
    HostSphere->Radius = sphere.Radius * HostToMetres;
}

// Answers to picks and geometry sent unasked arrive by this one route and are told apart by their
// type and the waiting flags. A flag is lowered only after the cached geometry is converted,
// because RequestAndWait returns on the flag and its caller copies the cache at once.
void KovaArm::OnGeometryFromKova(const KovaIPGeom& geometry) {
    ArmBase* arm = theApp.ArmDriver;
    if (const auto* plane = dynamic_cast<const KovaIPGeomPlane*>(&geometry)) {
        // A plane that nobody waits for is handed to the driver as received, in Korvane's units,
        // and only while no measurement runs.
        if (WaitingForPlane) {
            TakePlane(*plane);
            WaitingForPlane = false;
        } else if (arm && !arm->MeasurementActive) {
            // A plane picked after the plane button's right click.
            arm->RunPlaneInspectionMode(*plane);
        }
    } else if (const auto* circle = dynamic_cast<const KovaIPGeomCircle*>(&geometry)) {
        // Circles do not answer any pick here. They start an inspection, of a pin for
        // InspectionPick 0 or a hole for 1; with another value the circle is dropped.
        if (!arm || arm->MeasurementActive) return;
        if (arm->InspectionPick == 0) arm->RunPinInspectionMode(*circle);
        else if (arm->InspectionPick == 1) arm->RunHoleInspectionMode(*circle);
    } else if (const auto* line = dynamic_cast<const KovaIPGeomLine*>(&geometry)) {
        *HostLine = *line;
        HostLine->Point1 = line->Point1 * HostToMetres;
        HostLine->Point2 = line->Point2 * HostToMetres;
        WaitingForLine = false;
    } else if (const auto* cylinder = dynamic_cast<const KovaIPGeomCylinder*>(&geometry)) {
        TakeCylinder(*cylinder);
        WaitingForCylinder = false;
    } else if (const auto* sphere = dynamic_cast<const KovaIPGeomSphere*>(&geometry)) {
        TakeSphere(*sphere);
        WaitingForSphere = false;
    }
    // A frame from Korvane means nothing to the arm.
}

// The cached plane, cylinder and sphere are reused for each entry, so an entry has to go to
// GeomTriggers before the next one overwrites it. Other kinds are skipped but still counted: three
// planes and a line return 4.
int KovaArm::OnGeometriesFromKova(const KovaHostGeometries& geometries) {
    const int count = geometries.GetCount();
    for (int i = 0; i < count; ++i) {
        const KovaIPGeom* geometry = geometries.GetAt(i);
        if (const auto* plane = dynamic_cast<const KovaIPGeomPlane*>(geometry)) {
            TakePlane(*plane);
            GeomTriggers->AddSelectedPlane(*HostPlane, HostToMetres);
        } else if (const auto* cylinder = dynamic_cast<const KovaIPGeomCylinder*>(geometry)) {
            TakeCylinder(*cylinder);
            GeomTriggers->AddSelectedCylinder(*HostCylinder, HostToMetres);
        } else if (const auto* sphere = dynamic_cast<const KovaIPGeomSphere*>(geometry)) {
            TakeSphere(*sphere);
            GeomTriggers->AddSelectedSphere(*HostSphere, HostToMetres);
        }
    }
    // Lowered after the whole list, so the waiting pick sees all entries stored. An empty list
    // lowers it too and so ends the wait.
    WaitingForGeometries = false;
    return count;
}

// ============================================================================
// Tracker
// ============================================================================

bool KovaArm::SelectTrackerInKova() {
    int64_t id = 0;
    uint16_t kind = 0;
    if (!SelectInstrumentInKova(id, kind)) return false;
    // Stored before the kind is known and set back to 0 if the kind is neither 42 nor 108. A
    // selection that fails earlier leaves the previous tracker in place.
    TrackerInstrumentId = id;
    if (kind == 42 || kind == 108) return true;
    AfxMessageBox(TevLang("You MUST select a Faro Tracker."), MB_OK | MB_ICONSTOP);
    TrackerInstrumentId = 0;
    return false;
}

void KovaArm::JumpSelectedInstrument(const Transform& frame, bool flag) {
    frame.Debug("jump frame");
    // The stored reference planes no longer fit the moved instrument.
    if (InitiateInstrumentJumpFromInterface(TrackerInstrumentId, frame, flag)) Store->ClearPlanes();
}

// ============================================================================
// Audible distance signal
// ============================================================================

void KovaArm::SetAudibleError(double distance) { Audible->SetError(distance); }
void KovaArm::SetAudibleErrorParams(double good, double workingField) { Audible->SetParams(good, workingField); }
void KovaArm::StartAudibleError() { Audible->Start(); }
// The thresholds are in metres, which is how the measurement-point and measurement-group handlers
// write them to the store.
void KovaArm::LoadAudibleErrorParams() {
    Audible->SetParams(Store->GuidedGoodThreshold, Store->WorkingFieldThreshold);
}

// ============================================================================
// Geometry triggers
// ============================================================================

void KovaArm::DefineGeometryTriggersWithPicks() {
    GeomTriggerWrapper& triggers = *GeomTriggers;
    for (;;) {
        // Defining and picking alternate: a definition pass can leave a request for planes, the
        // pick feeds the planes to the triggers through OnGeometriesFromKova, and the next pass
        // works with them. Cylinders and spheres have their turn once a pass asks for no more
        // planes.
        triggers.DefineTriggers();
        if (!triggers.HasPlaneRequest()) break;
        SelectPlanesInKova();
        // Cleared whether or not the pick succeeded, so after a cancelled pick it is the next
        // definition pass that decides whether to ask again.
        triggers.ClearPlaneRequest();
    }
    while (triggers.HasCylinderRequest()) {
        SelectCylindersInKova();
        triggers.ClearCylinderRequest();
        // The loop condition reads the request this pass leaves behind, so the pass has to come
        // after the old request is cleared; the other way round, a new request would be lost.
        triggers.DefineTriggers();
    }
    while (triggers.HasSphereRequest()) {
        SelectSpheresInKova();
        triggers.ClearSphereRequest();
        triggers.DefineTriggers();
    }
}
