#pragma once
// The remote panel link: a small dialog of the interface mirrored on a second
// device over one TCP connection. This header holds what both ends agree on:
// the message kinds, the UI commands, the control kinds, and the window
// messages through which the link reports to its windows.
//
// Wire form. Every transfer is one batch: an object array in the archive's
// object-list form (a count, then one object record per message, class
// records named "CRemoteMessage", "CUIMessage", "CUIReplyMessage",
// "CRemoteCommand", "CBLOBMessage", "CStatusMessage", schema 0), written by a
// fresh storing archive, so class numbers restart with every batch. Batches
// follow each other on the stream with nothing between them; a batch is
// delimited only by its own content. Each message's fields are given in its
// class's header.

#include "platform/base/Types.h"

namespace remote {

// CRemoteMessage::Kind.
enum RemoteMessageKind : int {
    kNoMessageKind = 0,  // a message before its class sets the kind; status texts
    kUIMessage = 1,      // CUIMessage, host to panel
    kCommandMessage = 2,  // CRemoteCommand, panel to host
    kUIReplyMessage = 3,  // CUIReplyMessage, panel to host
    kBitmapMessage = 4,   // CBLOBMessage, host to panel
};

// CUIMessage::Command; the reply, where there is one, is a CUIReplyMessage
// with the same command. 8 is not used.
enum RemoteUICommand : int {
    kCreateControl = 1,
    kDestroyControl = 2,
    kDestroyAllControls = 3,
    kGetText = 4,           // reply: the control's window text
    kGetListSelection = 5,  // reply: the selected item's text, only when one is selected
    kSetText = 6,
    kSetCaption = 7,        // the panel's own window
    kEnableControl = 9,
    kDisableControl = 10,
    kGetCheck = 11,         // reply: value = the button's check state
    kSetCheck = 12,
    kAddListString = 13,
    kBeep = 14,             // the system's simple beep
};

enum RemoteControlKind : int {
    kNoControlKind = 1,  // a descriptor before its class sets the kind
    kRemoteButton = 2,
    kRemoteStatic = 3,
    kRemoteEdit = 4,
    kRemoteListBox = 7,
};

// MessageBeep's simple beep.
constexpr UINT kSimpleBeep = 0xFFFFFFFF;

}  // namespace remote

// Window messages of the link. To the manager's own window from its socket
// manager, and from the manager to its host window.
enum : UINT {
    // wParam: messages in the incoming queue; lParam 0.
    WM_REMOTE_MESSAGES = WM_USER + 1,
    // A panel has connected (server role); no parameters.
    WM_REMOTE_CONNECTED = WM_USER + 2,
    // wParam and lParam of the panel's CRemoteCommand: for a control's
    // command, the notification code in the high word and the control id in
    // the low word of wParam; for a key, the key code and the key message's
    // lParam.
    WM_REMOTE_COMMAND = WM_USER + 11,
    // wParam: (control id << 16) | command of the reply, 16 bits each;
    // lParam: a CString* with the reply's text, which the receiver deletes.
    WM_REMOTE_REPLY = WM_USER + 12,
};
