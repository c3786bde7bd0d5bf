#pragma once
// The text-to-speech client: the program's spoken prompts ("Mouse Enabled",
// the mode names, "Measurement cancelled." ...) go through TextToSpeech.
//
// No voice is produced by this build: each request is recorded (readable
// through Requests, for tests) and, when the environment variable
// KOVA_EVENT_LOG names a file, a line is appended there:
//   speak: <text>         the text was spoken (speech is on)
//   speak-muted: <text>   the text was asked for while speech is off
// with \, line feed, carriage return and tab written as \\, \n, \r and \t
// so that every request stays on one line.
//
// Speech settings (on/off, the speech server's computer and port) live in the
// framework's profile store (the registry on Windows), section "Speech",
// entries "Enabled" (0/1), "Server" (text) and "Port" (1..65535).

#include <vector>

#include "platform/base/CString.h"

class CWinApp;

class TTS_Client {
public:
    static constexpr const char* kSection = "Speech";
    static constexpr const char* kDefaultServer = "localhost";
    static constexpr int kDefaultPort = 5500;
    // Server names longer than this are not a computer name; a stored one is
    // ignored.
    static constexpr int kMaxServerLength = 255;

    struct Request {
        CString text;
        bool spoken = false;  // speech was on
    };

    TTS_Client() = default;

    // Speaks `text` when speech is on; with speech off nothing is heard (the
    // program beeps instead where it needs a signal) and the request is only
    // recorded. Empty texts are ignored.
    void TextToSpeech(const CString& text);

    bool SpeechOn = false;
    CString ServerComputer = kDefaultServer;
    int ServerPort = kDefaultPort;

    // Every request since construction (or ClearRequests), oldest first.
    const std::vector<Request>& Requests() const { return m_requests; }
    // The texts that were spoken, oldest first.
    std::vector<CString> SpokenTexts() const;
    void ClearRequests() { m_requests.clear(); }

    // Stores the three settings; false when the store refused one. `app`
    // null: the running application's store (or the platform's when no
    // application object exists).
    bool WriteRegistry(CWinApp* app = nullptr) const;
    // Reads the stored settings; an entry that is missing or out of range
    // leaves its member as it was. True when all three were read.
    bool ReadRegistry(CWinApp* app = nullptr);
    // At start-up: reads the stored settings and repairs what a hand-edited
    // or damaged store may hold (an empty or overlong server name, a port out
    // of range) with the defaults, writing the repaired settings back so the
    // options dialog shows what is in force. Returns true when the stored
    // settings were usable as they were.
    bool CheckSpeechSettings(CWinApp* app = nullptr);

private:
    std::vector<Request> m_requests;
};
