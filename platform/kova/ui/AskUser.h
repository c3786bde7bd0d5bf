#pragma once
// The library's text prompt: a small modal dialog captioned with the prompt
// text, one edit field and OK / Cancel, translated through TevLang like every
// dialog of the library.

#include "platform/base/CString.h"

class CWnd;

// Shows the prompt (already in the user's language) as the caption of a
// dialog whose edit holds answer. Returns true when the user confirmed with OK; answer then holds
// the text typed. Cancelled (or the dialog could not run), answer is left as
// it was and the result is false.
bool AskUser(const CString& prompt, CString& answer, CWnd* parent = nullptr);

// The dialog's template id and its controls, for tests that drive it.
inline constexpr int kAskUserTemplateId = 32202;
inline constexpr int kAskUserAnswerId = 1000;
