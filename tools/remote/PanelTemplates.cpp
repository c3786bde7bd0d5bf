/*
 * Keeps a map from template id to the address of the caller's template, created on first use so
 * that registration during static initialisation finds it ready.
 */
#include "tools/remote/PanelTemplates.h"

#include <map>

namespace remote {
namespace {
std::map<int, const fw::DialogTemplate*>& Templates() {
    static std::map<int, const fw::DialogTemplate*> templates;
    return templates;
}
}  // namespace

void RegisterPanelTemplate(const fw::DialogTemplate& dialog) { Templates()[dialog.id] = &dialog; }

const fw::DialogTemplate* FindPanelTemplate(int id) {
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : it->second;
}

}  // namespace remote
