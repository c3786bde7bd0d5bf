#pragma once
// The link to Perceptron ScanWorks on the same computer: the command
// connection that the interface opens to ScanWorks (port 2003) and the
// listener thread that accepts ScanWorks' data connection (port 2002) and
// turns its scan lines into points of the arm's scanner cloud. The protocol
// itself is in ScanWorksProtocol.h.
//
// The link belongs to the RDS arm driver, which implements ScanWorksDriver;
// the driver's StartScanWorks and StopScanWorks are made of BeginRun and
// EndRun plus the driver's own user-interface steps (timers, the scanner
// log, the Scanning flag).
//
// Threads. The command connection is used by the user-interface thread
// (BeginRun) and by the listener (EndRun through the driver's
// StopScanWorks); one lock guards it, held by every command operation and by
// the opening and closing of the connection. The listener touches the
// accepted data connection only, adds points with ArmBase::AddCloudPoint
// under ArmBase::CloudLock (one hold per scan line, so a line never straddles
// two cloud sends), and reaches windows only through the driver's
// ShowStatusText and PostCloseScannerDialog. The listener runs from the first
// StartListenerThread until the link is destroyed; the destructor stops it
// (every wait of the thread is cut into short slices for that).

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devices/ScanWorksProtocol.h"
#include "devices/SocketFunctions.h"
#include "devices/UserRegistry.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/kova/math/Transform.h"

class ArmBase;

// What the link needs from the arm driver that owns it.
class ScanWorksDriver {
public:
    virtual ~ScanWorksDriver() = default;
    // The arm whose scanner cloud receives the points; its SensorTransform
    // is applied to each point first.
    virtual ArmBase& ScanArm() = 0;
    // Applied to each point after the arm's SensorTransform.
    virtual Transform ScanWorksSensorTransform() = 0;
    // Either thread: the text for the scanner log.
    virtual void ShowStatusText(const CString& text) = 0;
    // Either thread: the scanner log is to close.
    virtual void PostCloseScannerDialog() = 0;
    // Listener thread: the run has ended (ScanWorks closed, or the data
    // connection failed). The driver's StopScanWorks.
    virtual bool StopScanWorks() = 0;
    // Either thread: a message box; the link has translated what needs it.
    virtual int ShowMessageBox(const CString& text, UINT type) = 0;
    // User-interface thread: a pause with message pumping.
    virtual void Delay(int milliseconds) = 0;
};

class ScanWorksLink {
public:
    struct Settings {
        std::wstring commandHost = L"localhost";
        int commandPort = 2003;
        // The listener's port; 0 takes any free one (see DataPort).
        int dataPort = 2002;
        // System buffer sizes of the data connection; 0 keeps the system's.
        int dataBufferBytes = kSocketPieceBytes;
        // How long the answer to the probe-settings query may take.
        int answerTimeoutMs = 5000;
        // Pauses between the steps, in milliseconds.
        int listenerStartMs = 250;    // after the listener thread starts
        int afterConnectMs = 250;     // after the command connection opens
        int beforeMoverMs = 200;      // before the mover is connected
        int afterRefusalMs = 100;     // after the mover is disconnected again
        int beforeModelMs = 2000;     // between the probe check and the model start
        int stopStepMs = 200;         // between the steps of EndRun
        int afterCloseMs = 500;       // after EndRun closes the connection
        int runEndMs = 2000;          // between a run's end and the next accept
        int setupFailureMs = 5000;    // before a listener that could not start ends
    };

    enum class RunStart {
        Started,           // the model runs
        ModelNotStarted,   // all but the model start: the scanner log closes, the run counts as started
        Failed,            // the scanner log closes and the poll timers come back
    };

    explicit ScanWorksLink(ScanWorksDriver& driver);
    ScanWorksLink(ScanWorksDriver& driver, Settings settings);
    ~ScanWorksLink();
    ScanWorksLink(const ScanWorksLink&) = delete;
    ScanWorksLink& operator=(const ScanWorksLink&) = delete;

    // --- a ScanWorks run ---------------------------------------------------
    // The link's part of a start: the listener thread when there is none,
    // the command connection when none is open (with the units set to
    // inches), the mover connected, the scanner checked, the model started.
    // Each failure has shown its message box.
    RunStart BeginRun();
    // The link's part of a stop: the Stop command, then the model stop,
    // the toolbar hidden, the mover disconnected (with status texts between)
    // and the command connection closed. False when the Stop command could
    // not be sent: the connection is closed then and nothing more reaches
    // ScanWorks.
    bool EndRun();

    // --- command operations; each holds the command lock -------------------
    // After a failed send each closes the connection first.
    bool OpenCommandConnection();  // false with the console line of SocketConnect
    bool IsCommandOpen() const;
    void CloseScanWorksSocket();
    bool StartScanWorksModel();  // error box; the caller closes the scanner log
    bool StopScanWorksModel();   // status text
    bool SetScanWorksUnits();
    bool ShowScanWorksToolbar();
    void HideScanWorksToolbar();
    bool ConnectScanWorksMover();
    bool DisconnectScanWorksMover();
    // Sends the query and waits (at most answerTimeoutMs) for the answer: 1
    // is true; 0 shows the information box; no whole answer shows the error
    // box and closes the connection, since a late answer would otherwise be
    // read as the answer to the next query.
    bool IsScanWorksScannerActive();

    // Sets "DelayConnect" to 1 in the current user's Perceptron settings
    // key, created when missing. With showErrors a failure shows its error
    // box, the system's text of the failure after the line.
    bool SetScanWorksDelayConnect(bool showErrors, UserRegistry& registry = SystemUserRegistry());

    // --- the listener thread -----------------------------------------------
    bool HasListenerThread() const;
    void StartListenerThread();
    // Stops and deletes the listener thread, when there is one.
    void DeleteScanWorksListenerThread();
    // The port the listener took; 0 until it listens (and after it failed).
    int DataPort() const { return dataPort_.load(); }
    // A data connection is open (between its accept and the end of its run).
    bool InRun() const { return inRun_.load(); }
    bool IsListenerThread() const;

    const Settings& GetSettings() const { return settings_; }

private:
    bool SendCommand(int32_t code, const char* errorBox, bool translate);
    void CloseLocked();
    void ErrorBox(const CString& text, bool translate);
    // A pause that the link's end cuts short; on the listener thread only.
    void Pause(int milliseconds);
    // A pause of either thread: the driver's Delay on the user-interface
    // thread, a cut-short pause on the listener.
    void StepPause(int milliseconds);

    void ListenerMain();
    void SetupFailed(const char* message, int code);
    void ServeRun(fw::net::TcpStream& data, std::vector<uint8_t>& buffer);

    ScanWorksDriver& driver_;
    Settings settings_;

    mutable std::mutex commandLock_;
    fw::net::TcpStream command_;

    std::unique_ptr<std::thread> listener_;
    std::atomic<std::thread::id> listenerId_{};
    std::atomic<bool> stop_{false};
    std::mutex pauseLock_;
    std::condition_variable pauseWake_;
    std::atomic<int> dataPort_{0};
    std::atomic<bool> inRun_{false};
};
