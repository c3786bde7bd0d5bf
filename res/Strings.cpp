/*
 * Maps an id to its text through one switch, without state.
 */
#include "res/Strings.h"

CString ResourceString(int id) {
    switch (id) {
    case kIdsAboutBox: return "&About this Interface...";
    case kIdsSocketsFailed: return "Windows sockets initialization failed.";
    default: return CString();
    }
}
