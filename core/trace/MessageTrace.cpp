// The window-message trace: the table of message names, the decoding of each
// message's parameters, and the trace lines written to the debugger output.
#include <tresk/core/trace/MessageTrace.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <span>
#include <unordered_map>

#include <tresk/platform/base/String.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/DebugOutput.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// Turns window messages into readable, numbered lines on the debugger output. TraceMessage looks
// up the message's row, drops the message if that row is switched off, lets Details decode the
// parameters, and then writes the line under a lock. Name and on/off flag share one row number in
// the table, which DontTraceMessages uses to silence messages. The smaller tables turn codes and
// flag bits inside the parameters into names, with the plain number as the usual fallback for
// codes. Running number and time of the last line live in one shared state.
struct MessageName {
    const wchar_t* name;
    unsigned int number;
};

// The names in the trace's fixed order; of rows with the same number the
// later one names it.
constexpr MessageName kMessages[] = {
    {L"WM_NULL", 0x0000},
    {L"WM_CREATE", 0x0001},
    {L"WM_DESTROY", 0x0002},
    {L"WM_MOVE", 0x0003},
    {L"WM_SIZE", 0x0005},
    {L"WM_ACTIVATE", 0x0006},
    {L"WM_SETFOCUS", 0x0007},
    {L"WM_KILLFOCUS", 0x0008},
    {L"WM_ENABLE", 0x000A},
    {L"WM_SETREDRAW", 0x000B},
    {L"WM_SETTEXT", 0x000C},
    {L"WM_GETTEXT", 0x000D},
    {L"WM_GETTEXTLENGTH", 0x000E},
    {L"WM_PAINT", 0x000F},
    {L"WM_CLOSE", 0x0010},
    {L"WM_QUERYENDSESSION", 0x0011},
    {L"WM_QUIT", 0x0012},
    {L"WM_QUERYOPEN", 0x0013},
    {L"WM_ERASEBKGND", 0x0014},
    {L"WM_SYSCOLORCHANGE", 0x0015},
    {L"WM_ENDSESSION", 0x0016},
    {L"WM_SHOWWINDOW", 0x0018},
    {L"WM_CTLCOLOR", 0x0019},
    {L"WM_WININICHANGE", 0x001A},
    {L"WM_DEVMODECHANGE", 0x001B},
    {L"WM_ACTIVATEAPP", 0x001C},
    {L"WM_FONTCHANGE", 0x001D},
    {L"WM_TIMECHANGE", 0x001E},
    {L"WM_CANCELMODE", 0x001F},
    {L"WM_SETCURSOR", 0x0020},
    {L"WM_MOUSEACTIVATE", 0x0021},
    {L"WM_CHILDACTIVATE", 0x0022},
    {L"WM_QUEUESYNC", 0x0023},
    {L"WM_GETMINMAXINFO", 0x0024},
    {L"WM_PAINTICON", 0x0026},
    {L"WM_ICONERASEBKGND", 0x0027},
    {L"WM_NEXTDLGCTL", 0x0028},
    {L"WM_SPOOLERSTATUS", 0x002A},
    {L"WM_DRAWITEM", 0x002B},
    {L"WM_MEASUREITEM", 0x002C},
    {L"WM_DELETEITEM", 0x002D},
    {L"WM_VKEYTOITEM", 0x002E},
    {L"WM_CHARTOITEM", 0x002F},
    {L"WM_SETFONT", 0x0030},
    {L"WM_GETFONT", 0x0031},
    {L"WM_SETHOTKEY", 0x0032},
    {L"WM_GETHOTKEY", 0x0033},
    {L"WM_QUERYDRAGICON", 0x0037},
    {L"WM_COMPAREITEM", 0x0039},
    {L"WM_GETOBJECT", 0x003D},
    {L"WM_COMPACTING", 0x0041},
    {L"WM_COMMNOTIFY", 0x0044},
    {L"WM_WINDOWPOSCHANGING", 0x0046},
    {L"WM_WINDOWPOSCHANGED", 0x0047},
    {L"WM_POWER", 0x0048},
    {L"WM_COPYDATA", 0x004A},
    {L"WM_CANCELJOURNAL", 0x004B},
    {L"WM_NOTIFY", 0x004E},
    {L"WM_INPUTLANGCHANGEREQUEST", 0x0050},
    {L"WM_INPUTLANGCHANGE", 0x0051},
    {L"WM_TCARD", 0x0052},
    {L"WM_HELP", 0x0053},
    {L"WM_USERCHANGED", 0x0054},
    {L"WM_NOTIFYFORMAT", 0x0055},
    {L"WM_CONTEXTMENU", 0x007B},
    {L"WM_STYLECHANGING", 0x007C},
    {L"WM_STYLECHANGED", 0x007D},
    {L"WM_DISPLAYCHANGE", 0x007E},
    {L"WM_GETICON", 0x007F},
    {L"WM_SETICON", 0x0080},
    {L"WM_NCCREATE", 0x0081},
    {L"WM_NCDESTROY", 0x0082},
    {L"WM_NCCALCSIZE", 0x0083},
    {L"WM_NCHITTEST", 0x0084},
    {L"WM_NCPAINT", 0x0085},
    {L"WM_NCACTIVATE", 0x0086},
    {L"WM_GETDLGCODE", 0x0087},
    {L"WM_SYNCPAINT", 0x0088},
    {L"WM_NCMOUSEMOVE", 0x00A0},
    {L"WM_NCLBUTTONDOWN", 0x00A1},
    {L"WM_NCLBUTTONUP", 0x00A2},
    {L"WM_NCLBUTTONDBLCLK", 0x00A3},
    {L"WM_NCRBUTTONDOWN", 0x00A4},
    {L"WM_NCRBUTTONUP", 0x00A5},
    {L"WM_NCRBUTTONDBLCLK", 0x00A6},
    {L"WM_NCMBUTTONDOWN", 0x00A7},
    {L"WM_NCMBUTTONUP", 0x00A8},
    {L"WM_NCMBUTTONDBLCLK", 0x00A9},
    {L"EM_GETSEL", 0x00B0},
    {L"EM_SETSEL", 0x00B1},
    {L"EM_GETRECT", 0x00B2},
    {L"EM_SETRECT", 0x00B3},
    {L"EM_SETRECTNP", 0x00B4},
    {L"EM_SCROLL", 0x00B5},
    {L"EM_LINESCROLL", 0x00B6},
    {L"EM_SCROLLCARET", 0x00B7},
    {L"EM_GETMODIFY", 0x00B8},
    {L"EM_SETMODIFY", 0x00B9},
    {L"EM_GETLINECOUNT", 0x00BA},
    {L"EM_LINEINDEX", 0x00BB},
    {L"EM_SETHANDLE", 0x00BC},
    {L"EM_GETHANDLE", 0x00BD},
    {L"EM_GETTHUMB", 0x00BE},
    {L"EM_LINELENGTH", 0x00C1},
    {L"EM_REPLACESEL", 0x00C2},
    {L"EM_GETLINE", 0x00C4},
    {L"EM_LIMITTEXT", 0x00C5},
    {L"EM_CANUNDO", 0x00C6},
    {L"EM_UNDO", 0x00C7},
    {L"EM_FMTLINES", 0x00C8},
    {L"EM_LINEFROMCHAR", 0x00C9},
    {L"EM_SETTABSTOPS", 0x00CB},
    {L"EM_SETPASSWORDCHAR", 0x00CC},
    {L"EM_EMPTYUNDOBUFFER", 0x00CD},
    {L"EM_GETFIRSTVISIBLELINE", 0x00CE},
    {L"EM_SETREADONLY", 0x00CF},
    {L"EM_SETWORDBREAKPROC", 0x00D0},
    {L"EM_GETWORDBREAKPROC", 0x00D1},
    {L"EM_GETPASSWORDCHAR", 0x00D2},
    {L"EM_SETMARGINS", 0x00D3},
    {L"EM_GETMARGINS", 0x00D4},
    {L"EM_GETLIMITTEXT", 0x00D5},
    {L"EM_POSFROMCHAR", 0x00D6},
    {L"EM_CHARFROMPOS", 0x00D7},
    {L"EM_SETIMESTATUS", 0x00D8},
    {L"EM_GETIMESTATUS", 0x00D9},
    {L"SBM_SETPOS", 0x00E0},
    {L"SBM_GETPOS", 0x00E1},
    {L"SBM_SETRANGE", 0x00E2},
    {L"SBM_SETRANGEREDRAW", 0x00E6},
    {L"SBM_GETRANGE", 0x00E3},
    {L"SBM_ENABLE_ARROWS", 0x00E4},
    {L"SBM_SETSCROLLINFO", 0x00E9},
    {L"SBM_GETSCROLLINFO", 0x00EA},
    {L"SBM_GETSCROLLBARINFO", 0x00EB},
    {L"WM_INPUT", 0x00FF},
    {L"WM_KEYFIRST", 0x0100},
    {L"WM_KEYDOWN", 0x0100},
    {L"WM_KEYUP", 0x0101},
    {L"WM_CHAR", 0x0102},
    {L"WM_DEADCHAR", 0x0103},
    {L"WM_SYSKEYDOWN", 0x0104},
    {L"WM_SYSKEYUP", 0x0105},
    {L"WM_SYSCHAR", 0x0106},
    {L"WM_SYSDEADCHAR", 0x0107},
    {L"WM_UNICHAR", 0x0109},
    {L"WM_IME_STARTCOMPOSITION", 0x010D},
    {L"WM_IME_ENDCOMPOSITION", 0x010E},
    {L"WM_IME_COMPOSITION", 0x010F},
    {L"WM_INITDIALOG", 0x0110},
    {L"WM_COMMAND", 0x0111},
    {L"WM_SYSCOMMAND", 0x0112},
    {L"WM_TIMER", 0x0113},
    {L"WM_HSCROLL", 0x0114},
    {L"WM_VSCROLL", 0x0115},
    {L"WM_INITMENU", 0x0116},
    {L"WM_INITMENUPOPUP", 0x0117},
    {L"WM_MENUSELECT", 0x011F},
    {L"WM_MENUCHAR", 0x0120},
    {L"WM_ENTERIDLE", 0x0121},
    {L"WM_MENURBUTTONUP", 0x0122},
    {L"WM_MENUDRAG", 0x0123},
    {L"WM_MENUGETOBJECT", 0x0124},
    {L"WM_UNINITMENUPOPUP", 0x0125},
    {L"WM_MENUCOMMAND", 0x0126},
    {L"WM_CHANGEUISTATE", 0x0127},
    {L"WM_UPDATEUISTATE", 0x0128},
    {L"WM_QUERYUISTATE", 0x0129},
    {L"WM_CTLCOLORMSGBOX", 0x0132},
    {L"WM_CTLCOLOREDIT", 0x0133},
    {L"WM_CTLCOLORLISTBOX", 0x0134},
    {L"WM_CTLCOLORBTN", 0x0135},
    {L"WM_CTLCOLORDLG", 0x0136},
    {L"WM_CTLCOLORSCROLLBAR", 0x0137},
    {L"WM_CTLCOLORSTATIC", 0x0138},
    {L"CB_GETEDITSEL", 0x0140},
    {L"CB_LIMITTEXT", 0x0141},
    {L"CB_SETEDITSEL", 0x0142},
    {L"CB_ADDSTRING", 0x0143},
    {L"CB_DELETESTRING", 0x0144},
    {L"CB_DIR", 0x0145},
    {L"CB_GETCOUNT", 0x0146},
    {L"CB_GETCURSEL", 0x0147},
    {L"CB_GETLBTEXT", 0x0148},
    {L"CB_GETLBTEXTLEN", 0x0149},
    {L"CB_INSERTSTRING", 0x014A},
    {L"CB_RESETCONTENT", 0x014B},
    {L"CB_FINDSTRING", 0x014C},
    {L"CB_SELECTSTRING", 0x014D},
    {L"CB_SETCURSEL", 0x014E},
    {L"CB_SHOWDROPDOWN", 0x014F},
    {L"CB_GETITEMDATA", 0x0150},
    {L"CB_SETITEMDATA", 0x0151},
    {L"CB_GETDROPPEDCONTROLRECT", 0x0152},
    {L"CB_SETITEMHEIGHT", 0x0153},
    {L"CB_GETITEMHEIGHT", 0x0154},
    {L"CB_SETEXTENDEDUI", 0x0155},
    {L"CB_GETEXTENDEDUI", 0x0156},
    {L"CB_GETDROPPEDSTATE", 0x0157},
    {L"CB_FINDSTRINGEXACT", 0x0158},
    {L"CB_SETLOCALE", 0x0159},
    {L"CB_GETLOCALE", 0x015A},
    {L"CB_GETTOPINDEX", 0x015B},
    {L"CB_SETTOPINDEX", 0x015C},
    {L"CB_GETHORIZONTALEXTENT", 0x015D},
    {L"CB_SETHORIZONTALEXTENT", 0x015E},
    {L"CB_GETDROPPEDWIDTH", 0x015F},
    {L"CB_SETDROPPEDWIDTH", 0x0160},
    {L"CB_INITSTORAGE", 0x0161},
    {L"CB_MULTIPLEADDSTRING", 0x0163},
    {L"CB_GETCOMBOBOXINFO", 0x0164},
    {L"CB_MSGMAX", 0x0165},
    {L"CB_MSGMAX", 0x0163},
    {L"CB_MSGMAX", 0x0162},
    {L"CB_MSGMAX", 0x015B},
    {L"LB_ADDSTRING", 0x0180},
    {L"LB_INSERTSTRING", 0x0181},
    {L"LB_DELETESTRING", 0x0182},
    {L"LB_SELITEMRANGEEX", 0x0183},
    {L"LB_RESETCONTENT", 0x0184},
    {L"LB_SETSEL", 0x0185},
    {L"LB_SETCURSEL", 0x0186},
    {L"LB_GETSEL", 0x0187},
    {L"LB_GETCURSEL", 0x0188},
    {L"LB_GETTEXT", 0x0189},
    {L"LB_GETTEXTLEN", 0x018A},
    {L"LB_GETCOUNT", 0x018B},
    {L"LB_SELECTSTRING", 0x018C},
    {L"LB_DIR", 0x018D},
    {L"LB_GETTOPINDEX", 0x018E},
    {L"LB_FINDSTRING", 0x018F},
    {L"LB_GETSELCOUNT", 0x0190},
    {L"LB_GETSELITEMS", 0x0191},
    {L"LB_SETTABSTOPS", 0x0192},
    {L"LB_GETHORIZONTALEXTENT", 0x0193},
    {L"LB_SETHORIZONTALEXTENT", 0x0194},
    {L"LB_SETCOLUMNWIDTH", 0x0195},
    {L"LB_ADDFILE", 0x0196},
    {L"LB_SETTOPINDEX", 0x0197},
    {L"LB_GETITEMRECT", 0x0198},
    {L"LB_GETITEMDATA", 0x0199},
    {L"LB_SETITEMDATA", 0x019A},
    {L"LB_SELITEMRANGE", 0x019B},
    {L"LB_SETANCHORINDEX", 0x019C},
    {L"LB_GETANCHORINDEX", 0x019D},
    {L"LB_SETCARETINDEX", 0x019E},
    {L"LB_GETCARETINDEX", 0x019F},
    {L"LB_SETITEMHEIGHT", 0x01A0},
    {L"LB_GETITEMHEIGHT", 0x01A1},
    {L"LB_FINDSTRINGEXACT", 0x01A2},
    {L"LB_SETLOCALE", 0x01A5},
    {L"LB_GETLOCALE", 0x01A6},
    {L"LB_SETCOUNT", 0x01A7},
    {L"LB_INITSTORAGE", 0x01A8},
    {L"LB_ITEMFROMPOINT", 0x01A9},
    {L"LB_MULTIPLEADDSTRING", 0x01B1},
    {L"LB_GETLISTBOXINFO", 0x01B2},
    {L"LB_MSGMAX", 0x01B3},
    {L"LB_MSGMAX", 0x01B1},
    {L"LB_MSGMAX", 0x01B0},
    {L"LB_MSGMAX", 0x01A8},
    {L"WM_MOUSEFIRST", 0x0200},
    {L"WM_MOUSEMOVE", 0x0200},
    {L"WM_LBUTTONDOWN", 0x0201},
    {L"WM_LBUTTONUP", 0x0202},
    {L"WM_LBUTTONDBLCLK", 0x0203},
    {L"WM_RBUTTONDOWN", 0x0204},
    {L"WM_RBUTTONUP", 0x0205},
    {L"WM_RBUTTONDBLCLK", 0x0206},
    {L"WM_MBUTTONDOWN", 0x0207},
    {L"WM_MBUTTONUP", 0x0208},
    {L"WM_MBUTTONDBLCLK", 0x0209},
    {L"WM_MOUSEWHEEL", 0x020A},
    {L"WM_PARENTNOTIFY", 0x0210},
    {L"WM_ENTERMENULOOP", 0x0211},
    {L"WM_EXITMENULOOP", 0x0212},
    {L"WM_NEXTMENU", 0x0213},
    {L"WM_SIZING", 0x0214},
    {L"WM_CAPTURECHANGED", 0x0215},
    {L"WM_MOVING", 0x0216},
    {L"WM_POWERBROADCAST", 0x0218},
    {L"WM_DEVICECHANGE", 0x0219},
    {L"WM_MDICREATE", 0x0220},
    {L"WM_MDIDESTROY", 0x0221},
    {L"WM_MDIACTIVATE", 0x0222},
    {L"WM_MDIRESTORE", 0x0223},
    {L"WM_MDINEXT", 0x0224},
    {L"WM_MDIMAXIMIZE", 0x0225},
    {L"WM_MDITILE", 0x0226},
    {L"WM_MDICASCADE", 0x0227},
    {L"WM_MDIICONARRANGE", 0x0228},
    {L"WM_MDIGETACTIVE", 0x0229},
    {L"WM_MDISETMENU", 0x0230},
    {L"WM_ENTERSIZEMOVE", 0x0231},
    {L"WM_EXITSIZEMOVE", 0x0232},
    {L"WM_DROPFILES", 0x0233},
    {L"WM_MDIREFRESHMENU", 0x0234},
    {L"WM_IME_SETCONTEXT", 0x0281},
    {L"WM_IME_NOTIFY", 0x0282},
    {L"WM_IME_CONTROL", 0x0283},
    {L"WM_IME_COMPOSITIONFULL", 0x0284},
    {L"WM_IME_SELECT", 0x0285},
    {L"WM_IME_CHAR", 0x0286},
    {L"WM_IME_REQUEST", 0x0288},
    {L"WM_IME_KEYDOWN", 0x0290},
    {L"WM_IME_KEYUP", 0x0291},
    {L"WM_MOUSEHOVER", 0x02A1},
    {L"WM_MOUSELEAVE", 0x02A3},
    {L"WM_NCMOUSEHOVER", 0x02A0},
    {L"WM_NCMOUSELEAVE", 0x02A2},
    {L"WM_WTSSESSION_CHANGE", 0x02B1},
    {L"WM_TABLET_FIRST", 0x02C0},
    {L"WM_TABLET_LAST", 0x02DF},
    {L"WM_CUT", 0x0300},
    {L"WM_COPY", 0x0301},
    {L"WM_PASTE", 0x0302},
    {L"WM_CLEAR", 0x0303},
    {L"WM_UNDO", 0x0304},
    {L"WM_RENDERFORMAT", 0x0305},
    {L"WM_RENDERALLFORMATS", 0x0306},
    {L"WM_DESTROYCLIPBOARD", 0x0307},
    {L"WM_DRAWCLIPBOARD", 0x0308},
    {L"WM_PAINTCLIPBOARD", 0x0309},
    {L"WM_VSCROLLCLIPBOARD", 0x030A},
    {L"WM_SIZECLIPBOARD", 0x030B},
    {L"WM_ASKCBFORMATNAME", 0x030C},
    {L"WM_CHANGECBCHAIN", 0x030D},
    {L"WM_HSCROLLCLIPBOARD", 0x030E},
    {L"WM_QUERYNEWPALETTE", 0x030F},
    {L"WM_PALETTEISCHANGING", 0x0310},
    {L"WM_PALETTECHANGED", 0x0311},
    {L"WM_HOTKEY", 0x0312},
    {L"WM_PRINT", 0x0317},
    {L"WM_PRINTCLIENT", 0x0318},
    {L"WM_APPCOMMAND", 0x0319},
    {L"WM_THEMECHANGED", 0x031A},
    {L"WM_QUERYAFXWNDPROC", 0x0360},
    {L"WM_SIZEPARENT", 0x0361},
    {L"WM_SETMESSAGESTRING", 0x0362},
    {L"WM_IDLEUPDATECMDUI", 0x0363},
    {L"WM_INITIALUPDATE", 0x0364},
    {L"WM_COMMANDHELP", 0x0365},
    {L"WM_HELPHITTEST", 0x0366},
    {L"WM_EXITHELPMODE", 0x0367},
    {L"WM_RECALCPARENT", 0x0368},
    {L"WM_SIZECHILD", 0x0369},
    {L"WM_KICKIDLE", 0x036A},
    {L"WM_QUERYCENTERWND", 0x036B},
    {L"WM_DISABLEMODAL", 0x036C},
    {L"WM_FLOATSTATUS", 0x036D},
    {L"WM_ACTIVATETOPLEVEL", 0x036E},
    {L"WM_DDE_INITIATE", 0x03E0},
    {L"WM_DDE_TERMINATE", 0x03E1},
    {L"WM_DDE_ADVISE", 0x03E2},
    {L"WM_DDE_UNADVISE", 0x03E3},
    {L"WM_DDE_ACK", 0x03E4},
    {L"WM_DDE_DATA", 0x03E5},
    {L"WM_DDE_REQUEST", 0x03E6},
    {L"WM_DDE_POKE", 0x03E7},
    {L"WM_DDE_EXECUTE", 0x03E8},
    {L"WM_USER", 0x0400},
    {L"LVM_GETBKCOLOR", 0x1000},
    {L"LVM_SETBKCOLOR", 0x1001},
    {L"LVM_GETIMAGELIST", 0x1002},
    {L"LVM_SETIMAGELIST", 0x1003},
    {L"LVM_SETITEMA", 0x1006},
    {L"LVM_SETITEMW", 0x104C},
    {L"LVM_INSERTITEMA", 0x1007},
    {L"LVM_SETCALLBACKMASK", 0x100B},
    {L"LVM_GETNEXTITEM", 0x100C},
    {L"LVM_GETITEMRECT", 0x100E},
    {L"LVM_HITTEST", 0x1012},
    {L"LVM_INSERTITEMW", 0x104D},
    {L"LVM_SETCOLUMNWIDTH", 0x101E},
    {L"LVM_GETITEMSTATE", 0x102C},
    {L"LVM_SETEXTENDEDLISTVIEWSTYLE", 0x1036},
    {L"LVM_GETSUBITEMRECT", 0x1038},
    {L"LVM_SUBITEMHITTEST", 0x1039},
    {L"LVM_SETCOLUMNORDERARRAY", 0x103A},
    {L"LVM_GETCOLUMNORDERARRAY", 0x103B},
    {L"LVM_SETHOTITEM", 0x103C},
    {L"LVM_GETHOTITEM", 0x103D},
    {L"LVM_SETHOTCURSOR", 0x103E},
    {L"LVM_GETHOTCURSOR", 0x103F},
    {L"LVM_APPROXIMATEVIEWRECT", 0x1040},
    {L"LVM_SETWORKAREAS", 0x1041},
    {L"LVM_GETWORKAREAS", 0x1046},
    {L"LVM_GETNUMBEROFWORKAREAS", 0x1049},
    {L"LVM_GETSELECTIONMARK", 0x1042},
    {L"LVM_SETSELECTIONMARK", 0x1043},
    {L"LVM_SETHOVERTIME", 0x1047},
    {L"LVM_GETHOVERTIME", 0x1048},
    {L"LVM_SETTOOLTIPS", 0x104A},
    {L"LVM_GETTOOLTIPS", 0x104E},
    {L"LVM_SORTITEMSEX", 0x1051},
    {L"LVM_SETBKIMAGEA", 0x1044},
    {L"LVM_SETBKIMAGEW", 0x108A},
    {L"LVM_GETBKIMAGEA", 0x1045},
    {L"LVM_GETBKIMAGEW", 0x108B},
    {L"LVM_SETVIEW", 0x108E},
    {L"LVM_GETVIEW", 0x108F},
    {L"LVM_INSERTGROUP", 0x1091},
    {L"LVM_SETGROUPINFO", 0x1093},
    {L"LVM_GETGROUPINFO", 0x1095},
    {L"LVM_REMOVEGROUP", 0x1096},
    {L"LVM_MOVEGROUP", 0x1097},
    {L"LVM_MOVEITEMTOGROUP", 0x109A},
    {L"WM_APP", 0x8000},
};
// Serves as the size of the flag array and also as RowOf's answer for a number without a row, so a
// row must be compared with it before it is used as an index.
constexpr std::size_t kMessageCount = std::size(kMessages);

// Lookup data built once from kMessages. The map is not changed after the constructor, so it is
// read without a lock; the flags can change at run time and are atomic for that reason.
struct Names {
    std::unordered_map<unsigned int, std::size_t> rows;
    // One flag per row of kMessages, by the same index. All start as true, and the code here sets
    // them to false but never back.
    std::array<std::atomic<bool>, kMessageCount> traced;

    Names() {
        for (std::size_t row = 0; row < kMessageCount; ++row) {
            // Assignment lets a later row replace an earlier one with the same number: 0x0100
            // first maps to WM_KEYFIRST and then to WM_KEYDOWN. An insert or emplace would keep
            // the first name instead.
            rows[kMessages[row].number] = row;
            traced[row] = true;
        }
    }
};

// The table is built on the first call, whichever function makes it, so DontTraceMessages can be
// used before anything has been traced. The language guarantees that two threads calling at once
// still build it a single time.
Names& NameTable() {
    static Names names;
    return names;
}

// The row of a message number, or kMessageCount when it has none.
std::size_t RowOf(unsigned int message) {
    const auto& rows = NameTable().rows;
    // find leaves the map as it is; operator[] would add an entry of row 0 for an unknown number,
    // and that number would then be shown as WM_NULL.
    const auto found = rows.find(message);
    return found == rows.end() ? kMessageCount : found->second;
}

// A code or flag bit with its name. The value is signed because hit tests and notification codes
// include negative numbers; Flags casts it back to unsigned for bit tests.
struct NamedValue {
    const wchar_t* name;
    int value;
};

// Virtual keys for WM_KEYDOWN and WM_KEYUP. Letter and digit keys have no row, so the A key, 0x41,
// is shown as 65.
constexpr NamedValue kKeys[] = {
    {L"VK_LBUTTON", 0x01},
    {L"VK_RBUTTON", 0x02},
    {L"VK_CANCEL", 0x03},
    {L"VK_MBUTTON", 0x04},
    {L"VK_XBUTTON1", 0x05},
    {L"VK_XBUTTON2", 0x06},
    {L"VK_BACK", 0x08},
    {L"VK_TAB", 0x09},
    {L"VK_CLEAR", 0x0C},
    {L"VK_RETURN", 0x0D},
    {L"VK_SHIFT", 0x10},
    {L"VK_CONTROL", 0x11},
    {L"VK_MENU", 0x12},
    {L"VK_PAUSE", 0x13},
    {L"VK_CAPITAL", 0x14},
    {L"VK_KANA", 0x15},
    {L"VK_JUNJA", 0x17},
    {L"VK_FINAL", 0x18},
    {L"VK_KANJI", 0x19},
    {L"VK_ESCAPE", 0x1B},
    {L"VK_CONVERT", 0x1C},
    {L"VK_NONCONVERT", 0x1D},
    {L"VK_ACCEPT", 0x1E},
    {L"VK_MODECHANGE", 0x1F},
    {L"VK_SPACE", 0x20},
    {L"VK_PRIOR", 0x21},
    {L"VK_NEXT", 0x22},
    {L"VK_END", 0x23},
    {L"VK_HOME", 0x24},
    {L"VK_LEFT", 0x25},
    {L"VK_UP", 0x26},
    {L"VK_RIGHT", 0x27},
    {L"VK_DOWN", 0x28},
    {L"VK_SELECT", 0x29},
    {L"VK_PRINT", 0x2A},
    {L"VK_EXECUTE", 0x2B},
    {L"VK_SNAPSHOT", 0x2C},
    {L"VK_INSERT", 0x2D},
    {L"VK_DELETE", 0x2E},
    {L"VK_HELP", 0x2F},
    {L"VK_LWIN", 0x5B},
    {L"VK_RWIN", 0x5C},
    {L"VK_APPS", 0x5D},
    {L"VK_SLEEP", 0x5F},
    {L"VK_NUMPAD0", 0x60},
    {L"VK_NUMPAD1", 0x61},
    {L"VK_NUMPAD2", 0x62},
    {L"VK_NUMPAD3", 0x63},
    {L"VK_NUMPAD4", 0x64},
    {L"VK_NUMPAD5", 0x65},
    {L"VK_NUMPAD6", 0x66},
    {L"VK_NUMPAD7", 0x67},
    {L"VK_NUMPAD8", 0x68},
    {L"VK_NUMPAD9", 0x69},
    {L"VK_MULTIPLY", 0x6A},
    {L"VK_ADD", 0x6B},
    {L"VK_SEPARATOR", 0x6C},
    {L"VK_SUBTRACT", 0x6D},
    {L"VK_DECIMAL", 0x6E},
    {L"VK_DIVIDE", 0x6F},
    {L"VK_F1", 0x70},
    {L"VK_F2", 0x71},
    {L"VK_F3", 0x72},
    {L"VK_F4", 0x73},
    {L"VK_F5", 0x74},
    {L"VK_F6", 0x75},
    {L"VK_F7", 0x76},
    {L"VK_F8", 0x77},
    {L"VK_F9", 0x78},
    {L"VK_F10", 0x79},
    {L"VK_F11", 0x7A},
    {L"VK_F12", 0x7B},
    {L"VK_NUMLOCK", 0x90},
    {L"VK_SCROLL", 0x91},
    {L"VK_LSHIFT", 0xA0},
    {L"VK_RSHIFT", 0xA1},
    {L"VK_LCONTROL", 0xA2},
    {L"VK_RCONTROL", 0xA3},
    {L"VK_LMENU", 0xA4},
    {L"VK_RMENU", 0xA5},
    {L"VK_BROWSER_BACK", 0xA6},
    {L"VK_BROWSER_FORWARD", 0xA7},
    {L"VK_BROWSER_REFRESH", 0xA8},
    {L"VK_BROWSER_STOP", 0xA9},
    {L"VK_BROWSER_SEARCH", 0xAA},
    {L"VK_BROWSER_FAVORITES", 0xAB},
    {L"VK_BROWSER_HOME", 0xAC},
    {L"VK_VOLUME_MUTE", 0xAD},
    {L"VK_VOLUME_DOWN", 0xAE},
    {L"VK_VOLUME_UP", 0xAF},
    {L"VK_MEDIA_NEXT_TRACK", 0xB0},
    {L"VK_MEDIA_PREV_TRACK", 0xB1},
    {L"VK_MEDIA_STOP", 0xB2},
    {L"VK_MEDIA_PLAY_PAUSE", 0xB3},
    {L"VK_LAUNCH_MAIL", 0xB4},
    {L"VK_LAUNCH_MEDIA_SELECT", 0xB5},
    {L"VK_LAUNCH_APP1", 0xB6},
    {L"VK_LAUNCH_APP2", 0xB7},
};

// Hit-test codes run from -2 to 21, so a code taken from a 16-bit word must be sign-extended
// before the lookup.
constexpr NamedValue kHitTests[] = {
    {L"HTERROR", -2},      {L"HTTRANSPARENT", -1}, {L"HTNOWHERE", 0},    {L"HTCLIENT", 1},      {L"HTCAPTION", 2},
    {L"HTSYSMENU", 3},     {L"HTGROWBOX", 4},      {L"HTMENU", 5},       {L"HTHSCROLL", 6},     {L"HTVSCROLL", 7},
    {L"HTMINBUTTON", 8},   {L"HTMAXBUTTON", 9},    {L"HTLEFT", 10},      {L"HTRIGHT", 11},      {L"HTTOP", 12},
    {L"HTTOPLEFT", 13},    {L"HTTOPRIGHT", 14},    {L"HTBOTTOM", 15},    {L"HTBOTTOMLEFT", 16}, {L"HTBOTTOMRIGHT", 17},
    {L"HTBORDER", 18},     {L"HTOBJECT", 19},      {L"HTCLOSE", 20},     {L"HTHELP", 21},
};

// The wParam of WM_SIZE.
constexpr NamedValue kSizeTypes[] = {
    {L"SIZE_RESTORED", 0}, {L"SIZE_MINIMIZED", 1}, {L"SIZE_MAXIMIZED", 2}, {L"SIZE_MAXSHOW", 3}, {L"SIZE_MAXHIDE", 4},
};

// The lParam of WM_SHOWWINDOW. There is no row for 0, which the system sends when the message
// comes from a ShowWindow call; it is shown as the number 0.
constexpr NamedValue kShowStatuses[] = {
    {L"SW_PARENTCLOSING", 1}, {L"SW_OTHERZOOM", 2}, {L"SW_PARENTOPENING", 3}, {L"SW_OTHERUNZOOM", 4},
};

// The low word of wParam in WM_CHANGEUISTATE and WM_UPDATEUISTATE. These are plain codes and not
// bits: 3 is UIS_INITIALIZE, not set and clear together.
constexpr NamedValue kUiActions[] = {{L"UIS_SET", 1}, {L"UIS_CLEAR", 2}, {L"UIS_INITIALIZE", 3}};

// Codes from the header of WM_NOTIFY, negative as the common controls define them. A code without
// a row is shown as a signed number, for example -101.
constexpr NamedValue kNotifications[] = {
    {L"NM_CLICK", -2},      {L"NM_DBLCLK", -3},    {L"NM_RETURN", -4},        {L"NM_RCLICK", -5},
    {L"NM_RDBLCLK", -6},    {L"NM_SETFOCUS", -7},  {L"NM_KILLFOCUS", -8},     {L"NM_CUSTOMDRAW", -12},
    {L"NM_HOVER", -13},     {L"NM_NCHITTEST", -14}, {L"NM_KEYDOWN", -15},     {L"NM_SETCURSOR", -17},
    {L"NM_CHAR", -18},      {L"TTN_SHOW", -521},   {L"TTN_POP", -522},        {L"TTN_LINKCLICK", -523},
    {L"TTN_GETDISPINFO", -530}, {L"BCN_HOTITEMCHANGE", -1249},
};

// Button codes overlap with the combo box codes: 1 is BN_PAINT here and CBN_SELCHANGE there.
// CommandCode must therefore know the kind of control before it picks a table.
constexpr NamedValue kButtonCodes[] = {
    {L"BN_CLICKED", 0},   {L"BN_PAINT", 1},    {L"BN_PUSHED", 2},    {L"BN_UNPUSHED", 3},
    {L"BN_DBLCLK", 5},    {L"BN_SETFOCUS", 6}, {L"BN_KILLFOCUS", 7},
};

// Edit control codes, compared with the high word of wParam after it has been shifted down: a
// wParam of 0x03000007 carries 0x300, EN_CHANGE, from control 7.
constexpr NamedValue kEditCodes[] = {
    {L"EN_SETFOCUS", 0x100}, {L"EN_KILLFOCUS", 0x200}, {L"EN_CHANGE", 0x300},  {L"EN_UPDATE", 0x400},
    {L"EN_ERRSPACE", 0x500}, {L"EN_MAXTEXT", 0x501},   {L"EN_HSCROLL", 0x601}, {L"EN_VSCROLL", 0x602},
};

// Combo box codes. CBN_ERRSPACE is -1 and arrives as the word 0xFFFF, which matches because
// CommandCode sign-extends the word.
constexpr NamedValue kComboCodes[] = {
    {L"CBN_ERRSPACE", -1},  {L"CBN_SELCHANGE", 1}, {L"CBN_DBLCLK", 2},   {L"CBN_SETFOCUS", 3},
    {L"CBN_KILLFOCUS", 4},  {L"CBN_EDITCHANGE", 5}, {L"CBN_EDITUPDATE", 6}, {L"CBN_DROPDOWN", 7},
    {L"CBN_CLOSEUP", 8},    {L"CBN_SELENDOK", 9},  {L"CBN_SELENDCANCEL", 10},
};

// Bits of the answer to WM_GETDLGCODE, written out by Flags when that message is traced.
// CommandCode tests some of the same bits to tell kinds of control apart.
constexpr NamedValue kDialogCodes[] = {
    {L"DLGC_WANTARROWS", 0x1}, {L"DLGC_WANTTAB", 0x2},         {L"DLGC_WANTALLKEYS", 0x4},
    {L"DLGC_HASSETSEL", 0x8},  {L"DLGC_DEFPUSHBUTTON", 0x10},  {L"DLGC_UNDEFPUSHBUTTON", 0x20},
    {L"DLGC_RADIOBUTTON", 0x40}, {L"DLGC_WANTCHARS", 0x80},    {L"DLGC_STATIC", 0x100},
    {L"DLGC_BUTTON", 0x2000},
};

// Key and button bits sent with mouse messages. All of them lie in the low word, so whatever the
// high word of a wParam holds does not match a row.
constexpr NamedValue kMouseKeys[] = {
    {L"MK_LBUTTON", 0x1}, {L"MK_RBUTTON", 0x2}, {L"MK_SHIFT", 0x4},    {L"MK_CONTROL", 0x8},
    {L"MK_MBUTTON", 0x10}, {L"MK_XBUTTON1", 0x20}, {L"MK_XBUTTON2", 0x40},
};

// Bits of the keyboard-cue state, found in the high word of wParam for a change or an update and
// in the result for a query.
constexpr NamedValue kUiStates[] = {{L"UISF_HIDEFOCUS", 0x1}, {L"UISF_HIDEACCEL", 0x2}, {L"UISF_ACTIVE", 0x4}};

// Searches from the front and returns the first match, or null when there is none, so that the
// caller can choose its own fallback. The tables are short enough for a linear search.
const wchar_t* Find(std::span<const NamedValue> names, int value) {
    for (const NamedValue& entry : names) {
        if (entry.value == value) return entry.name;
    }
    return nullptr;
}

// The name, or the value written with `format`.
CString NameOr(std::span<const NamedValue> names, int value, const wchar_t* format) {
    // `format` must fit a single int argument. Callers choose %i where a negative value should
    // keep its sign and %u for key codes.
    if (const wchar_t* name = Find(names, value)) return name;
    CString text;
    text.Format(format, value);
    return text;
}

// The names of the set flags, each followed by " | ", with the trailing
// blanks and bars trimmed.
CString Flags(std::span<const NamedValue> names, unsigned int value) {
    CString text;
    for (const NamedValue& entry : names) {
        // Each entry is one bit. Bits without an entry are dropped silently, and a value of 0
        // gives an empty text.
        if (value & static_cast<unsigned int>(entry.value)) {
            text += entry.name;
            text += L" | ";
        }
    }
    // The argument is a set of characters, not a suffix. For 0x9 and kMouseKeys the loop leaves
    // "MK_LBUTTON | MK_CONTROL | ", which becomes "MK_LBUTTON | MK_CONTROL". No name ends in a
    // blank or a bar, so names stay whole.
    text.TrimRight(L" |");
    return text;
}

const wchar_t* Boolean(UINT_PTR value) { return value ? L"True" : L"False"; }

// Two coordinates packed in one lParam, x in the low word and y in the high word: 0x00C80064 gives
// (100, 200).
CString Position(LPARAM lParam) {
    CString text;
    text.Format(L"(%u, %u)", static_cast<unsigned int>(LOWORD(lParam)), static_cast<unsigned int>(HIWORD(lParam)));
    return text;
}

// Handles and parameters can be 64 bits wide, while %x and %u read a 32-bit argument, so the value
// is narrowed before it enters the argument list. Windows handles carry 32 significant bits, so
// the number still identifies the window.
unsigned int Low32(UINT_PTR value) { return static_cast<unsigned int>(value); }

// The name from the table, or the number in hex with the prefix of the control family whose range
// it falls in. Details also uses it for message numbers packed inside other messages.
CString MessageNameOf(unsigned int message) {
    const std::size_t row = RowOf(message);
    if (row < kMessageCount) return kMessages[row].name;
    const wchar_t* family = L"";
    // Common controls have their messages in fixed blocks from 0x1000 to 0x21FF. The block's first
    // number, 0x1000, has its own row, so the test can begin one above it. Outside the range the
    // family stays empty.
    if (message >= 0x1001 && message <= 0x21FF) {
        // The starts are tested from the highest down, so the first hit is the right block. 0x1204
        // fails the tests down to 0x1300, passes 0x1200 and becomes "HDM_ 0x1204".
        family = message >= 0x2000   ? L"CCM_"
                 : message >= 0x1700 ? L"CBM_"
                 : message >= 0x1600 ? L"BCM_"
                 : message >= 0x1500 ? L"ECM_"
                 : message >= 0x1400 ? L"PGM_"
                 : message >= 0x1300 ? L"TCM_"
                 : message >= 0x1200 ? L"HDM_"
                 : message >= 0x1100 ? L"TM_"
                                     : L"LVM_";
    }
    CString text;
    // With an empty family the text begins with a blank, as in " 0x401".
    text.Format(L"%s 0x%X", family, message);
    return text;
}

// Expects a code whose sign is already restored; the callers cast through SHORT where it comes
// from a packed word.
CString HitTest(int code) { return NameOr(kHitTests, code, L"%i"); }

// The text a message carries, read no further than `limit` characters and
// its terminator; empty for a null pointer.
CString TextAt(LPARAM lParam, std::size_t limit) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    if (!text) return CString();
    // The bound is tested before the character is read, so the character at index `limit` is not
    // touched and a limit of 0 reads nothing.
    std::size_t length = 0;
    while (length < limit && text[length]) ++length;
    // The length is passed explicitly because the text may be cut at the limit with no terminator
    // there.
    return CString(text, static_cast<int>(length));
}

// Names the notification code of WM_COMMAND. The same number means different things for different
// controls, so the sending control is asked what it is; when that does not settle it, the number
// is returned.
CString CommandCode(WPARAM wParam, LPARAM lParam) {
    // The cast through SHORT restores the sign: 0xFFFF becomes -1 and so matches CBN_ERRSPACE.
    const int code = static_cast<SHORT>(HIWORD(wParam));
    CString text;
    text.Format(L"%u", static_cast<unsigned int>(code));
    // A menu or an accelerator sends no control handle, so there is no one to ask.
    if (!lParam) return text;
    // This sends a real message and waits for the answer. If the control's window procedure is
    // traced too, TraceMessage is entered again from here, which is why the details must be built
    // before the trace lock is taken.
    const auto dialogCode = static_cast<UINT>(SendMessageW(reinterpret_cast<HWND>(lParam), WM_GETDLGCODE, 0, 0));
    const wchar_t* name = nullptr;
    // The order of the tests matters. An edit control also reports that it wants arrows and
    // characters, so DLGC_HASSETSEL has to be tested before those bits, or its codes would be
    // looked up in the combo box table.
    if (dialogCode & DLGC_BUTTON) {
        name = Find(kButtonCodes, code);
    } else if (dialogCode & DLGC_HASSETSEL) {
        name = Find(kEditCodes, code);
    } else if (dialogCode & (DLGC_WANTARROWS | DLGC_WANTCHARS)) {
        name = Find(kComboCodes, code);
    }
    // A control of another kind, or a code missing from its table, leaves the name null and the
    // number is used.
    return name ? CString(name) : text;
}

// Names the code of WM_NOTIFY, which lies in the structure behind lParam and not in the
// parameters. Without a structure the high word of wParam is shown.
CString NotifyCode(WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CString text;
    if (!header) {
        text.Format(L"%u", static_cast<unsigned int>(HIWORD(wParam)));
        return text;
    }
    // The code field is unsigned; as an int, 0xFFFFFFFE becomes -2 and matches NM_CLICK.
    return NameOr(kNotifications, static_cast<int>(header->code), L"%i");
}

// Decodes the parameters of one message into the text after its name. Messages with a layout of
// their own return from the switch; the others leave it and are matched against ranges that share
// a layout, with two raw hex numbers as the last resort. Pointers in lParam are followed during
// the call, while the sender's data is still valid. `result` matters for messages whose answer is
// the interesting part, and is shown as "Received".
CString Details(unsigned int message, WPARAM wParam, LPARAM lParam, LRESULT result) {
    CString text;
    switch (message) {
    case WM_DESTROY:
    case WM_CANCELMODE:
    case WM_NCDESTROY:
        // A single blank instead of the raw numbers, as these messages have no parameters worth
        // showing.
        return L" ";
    case WM_MOVE:
    case WM_NCHITTEST:
        text.Format(L"Pos: %s", Position(lParam));
        return text;
    case WM_SIZE:
        // wParam says how the window was sized; lParam packs the new client size, width in the low
        // word and height in the high word.
        text.Format(L"Type: %s, Width: %u, Height: %u", NameOr(kSizeTypes, static_cast<int>(wParam), L"%i"),
                    static_cast<unsigned int>(LOWORD(lParam)), static_cast<unsigned int>(HIWORD(lParam)));
        return text;
    case WM_ACTIVATE:
        // The low word has two active values, for activation by a click and by other means, and
        // both read True. The high word is nonzero for a minimized window.
        text.Format(L"Active: %s, Minimized: %s, HWND Previous: 0x%x", Boolean(LOWORD(wParam)), Boolean(HIWORD(wParam)),
                    Low32(static_cast<UINT_PTR>(lParam)));
        return text;
    case WM_SETFOCUS:
        // The window that loses the focus; 0x0 when there was none.
        text.Format(L"HWND: 0x%x", Low32(wParam));
        return text;
    case WM_ENABLE:
        text.Format(L"Flag: %s", Boolean(wParam));
        return text;
    case WM_SETTEXT:
        // -1 becomes the largest size_t, so only the terminator ends the text.
        text.Format(L"Text: '%s'", TextAt(lParam, static_cast<std::size_t>(-1)));
        return text;
    case WM_GETTEXT: {
        // The buffer may not be filled yet: at most its size, and no more
        // than the message returned when that is known.
        std::size_t limit = wParam;
        // With a buffer of 256 and a result of 5, at most 5 characters are read. A result of 0
        // leaves the buffer size as the limit.
        if (result > 0) limit = std::min<std::size_t>(limit, static_cast<std::size_t>(result));
        text.Format(L"Length: %i, Text: '%s'", static_cast<int>(wParam), TextAt(lParam, limit));
        // Keeps the trace entry on one line: a text of "a\r\nb" is shown as "a b".
        if (text.Find(L'\n') >= 0) {
            text.Replace(L'\n', L' ');
            text.Remove(L'\r');
        }
        return text;
    }
    case WM_GETTEXTLENGTH:
        // The length is the answer to the message, so it is known when the caller passes the
        // result of handling it.
        text.Format(L"Received: %i", static_cast<int>(result));
        return text;
    case WM_PAINT:
        text.Format(L"HDC: 0x%x", Low32(wParam));
        return text;
    case WM_SHOWWINDOW:
        // wParam tells whether the window is shown or hidden, lParam why.
        text.Format(L"Show: %s, Status: %s", Boolean(wParam), NameOr(kShowStatuses, static_cast<int>(lParam), L"%i"));
        return text;
    case WM_SETCURSOR:
        // lParam packs a hit test and the mouse message that caused the cursor request: 0x02000001
        // reads "HitTest: HTCLIENT, message: WM_MOUSEMOVE". The cast through SHORT is needed for
        // negative codes, as 0xFFFE must become HTERROR, -2.
        text.Format(L"HitTest: %s, message: %s", HitTest(static_cast<SHORT>(LOWORD(lParam))), MessageNameOf(HIWORD(lParam)));
        return text;
    case WM_MOUSEACTIVATE:
        // lParam is packed as for WM_SETCURSOR; wParam adds the top-level parent of the window
        // being activated.
        text.Format(L"HWND Parent: 0x%x, HitTest: %s, message: %s", Low32(wParam),
                    HitTest(static_cast<SHORT>(LOWORD(lParam))), MessageNameOf(HIWORD(lParam)));
        return text;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
        CString position;
        // The numbers are those in the structure at the time of the call, and a handler of
        // WM_WINDOWPOSCHANGING may change them. A null pointer leaves the position empty.
        if (const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam)) {
            position.Format(L"(x:%i, y:%i, cx:%i, cy:%i)", place->x, place->y, place->cx, place->cy);
        }
        text.Format(L"Pos: %s", position);
        return text;
    }
    case WM_NOTIFY:
        // The control's id comes from wParam, the code from the structure in lParam.
        text.Format(L"idCtrl: %u, Notify code: %s", Low32(wParam), NotifyCode(wParam, lParam));
        return text;
    case WM_CONTEXTMENU:
        // A menu asked for by keyboard comes with -1 for both coordinates, which is shown as
        // (65535, 65535).
        text.Format(L"HWND: 0x%x, Pos: %s", Low32(wParam), Position(lParam));
        return text;
    case WM_NCPAINT:
        // The region to be painted; the value 1 stands for the whole frame and is no handle.
        text.Format(L"HRGN: 0x%x", Low32(wParam));
        return text;
    case WM_NCACTIVATE:
        text.Format(L"Active: %s", Boolean(wParam));
        return text;
    case WM_GETDLGCODE:
        // The reply is a set of bits: 0x89 reads "DLGC_WANTARROWS | DLGC_HASSETSEL |
        // DLGC_WANTCHARS".
        text.Format(L"Received: %s", Flags(kDialogCodes, static_cast<unsigned int>(result)));
        return text;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // The low word of lParam is the repeat count; the scan code and the state bits above it
        // are not shown.
        text.Format(L"Key: %s, Count: %u", NameOr(kKeys, static_cast<int>(wParam), L"%u"),
                    static_cast<unsigned int>(LOWORD(lParam)));
        return text;
    case WM_CHAR: {
        CString character;
        // Characters in this range are shown in quotes, the rest as numbers, so Enter appears as
        // 13 and does not break the line, while 65 appears as 'A'.
        if (wParam >= 30 && wParam <= 254) {
            character.Format(L"'%c'", static_cast<wchar_t>(wParam));
        } else {
            character.Format(L"%u", Low32(wParam));
        }
        text.Format(L"%s, Count: %u", character, static_cast<unsigned int>(LOWORD(lParam)));
        return text;
    }
    case WM_COMMAND:
        // wParam packs the code in the high word and the id in the low word. A click on button 5
        // has wParam 5 and the button's handle, and reads "Notify code: BN_CLICKED, ID: 5"
        // followed by the handle.
        text.Format(L"Notify code: %s, ID: %u, HWND: 0x%x", CommandCode(wParam, lParam),
                    static_cast<unsigned int>(LOWORD(wParam)), Low32(static_cast<UINT_PTR>(lParam)));
        return text;
    case WM_TIMER:
        text.Format(L"ID: %u", Low32(wParam));
        return text;
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
        // The low word is the action and the high word the cues it applies to: 0x00010002 reads
        // "Action: UIS_CLEAR, Affects: UISF_HIDEFOCUS".
        text.Format(L"Action: %s, Affects: %s", NameOr(kUiActions, LOWORD(wParam), L"%i"), Flags(kUiStates, HIWORD(wParam)));
        return text;
    case WM_QUERYUISTATE:
        text.Format(L"Received: %s", Flags(kUiStates, static_cast<unsigned int>(result)));
        return text;
    case WM_MOUSEWHEEL:
        // Keys lie in the low word and the rotation in the high word: 0x00780008 reads "Keys:
        // MK_CONTROL, Delta: 120", one notch forward.
        text.Format(L"Keys: %s, Delta: %u, Pos: %s", Flags(kMouseKeys, LOWORD(wParam)),
                    static_cast<unsigned int>(HIWORD(wParam)), Position(lParam));
        return text;
    case WM_PARENTNOTIFY: {
        // The low word is itself a message number, namely what happened to the child, and is named
        // through MessageNameOf below.
        const unsigned int event = LOWORD(wParam);
        CString value;
        // Below 3 lie WM_CREATE (1) and WM_DESTROY (2), for which lParam is the child's handle.
        // For the mouse button events it is the cursor position instead.
        if (event < 3) {
            value.Format(L"0x%x", Low32(static_cast<UINT_PTR>(lParam)));
        } else {
            value = Position(lParam);
        }
        text.Format(L"Event: %s, Child ID: %u, Value: %s", MessageNameOf(event), static_cast<unsigned int>(HIWORD(wParam)),
                    value);
        return text;
    }
    case WM_CAPTURECHANGED:
        // The window that gains the capture.
        text.Format(L"HWND: 0x%x", Low32(static_cast<UINT_PTR>(lParam)));
        return text;
    default:
        break;
    }
    if ((message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) ||
        (message >= WM_NCXBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK)) {
        // Non-client mouse messages carry the hit test as the whole wParam, so no word has to be
        // cut out and sign-extended here.
        text.Format(L"HitTest: %s, Pos: %s", HitTest(static_cast<int>(wParam)), Position(lParam));
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The control comes as a handle, and its id is looked up because it is easier to recognise
        // in the source than a handle that differs from run to run.
        text.Format(L"HDC: 0x%x, HWND: 0x%x (ID:%u)", Low32(wParam), Low32(static_cast<UINT_PTR>(lParam)),
                    static_cast<unsigned int>(GetDlgCtrlID(reinterpret_cast<HWND>(lParam))));
    } else if ((message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
               (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK)) {
        // The wheel, 0x020A, lies between the two ranges and is left out of both, since its wParam
        // is packed differently and it has its own case. For the X buttons the high word names the
        // button; no row of kMouseKeys matches those bits.
        text.Format(L"Keys: %s, Pos: %s", Flags(kMouseKeys, Low32(wParam)), Position(lParam));
    } else {
        // For messages without a known layout: wParam, then lParam, in hex.
        text.Format(L"0x%x, 0x%x", Low32(wParam), Low32(static_cast<UINT_PTR>(lParam)));
    }
    return text;
}

// The running number and the time of the last traced message. The trace
// serves window procedures of one interface thread; the lock keeps two
// threads from mixing their lines all the same.
struct TraceState {
    // Guards the other three fields and keeps a separator together with the line that follows it.
    std::mutex lock;
    unsigned int line = 0;
    // A separate flag is needed because any tick count, 0 included, can be a real time.
    bool started = false;
    // In milliseconds, from GetTickCount.
    DWORD previous = 0;
};

// Created on the first call and then shared by all callers, so the numbering runs through all
// windows and prefixes.
TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

// Writes one message as "number: prefix name, details". The prefix is put directly before the
// name, so it has to bring its own blank or colon; null counts as empty. A handled message should
// be passed with its result, since some details are read from it.
void TraceMessage(const wchar_t* prefix, unsigned int message, WPARAM wParam, LPARAM lParam, LRESULT result) {
    const std::size_t row = RowOf(message);
    // A message without a row has no flag and is traced. The comparison must come first, because
    // kMessageCount lies one past the end of the flags. Leaving here also saves the decoding,
    // which may send a message to a control.
    if (row < kMessageCount && !NameTable().traced[row]) return;
    // Done before the lock is taken: decoding WM_COMMAND can lead back into this function on the
    // same thread, and a std::mutex must not be locked twice by one thread. A nested message is
    // therefore written first and gets the lower number.
    CString details = Details(message, wParam, lParam, result);
    CString decoded;
    decoded.Format(L"%s, %s", MessageNameOf(message), details);
    auto& state = State();
    const std::lock_guard guard(state.lock);
    // Read under the lock, so that the times follow the order of the lines when two threads trace.
    const DWORD now = GetTickCount();
    // The first message has nothing before it, so its gap is set to 0 and no separator is written.
    if (!state.started) {
        state.started = true;
        state.previous = now;
    }
    // A pause of more than a second is marked by a rule; exactly 1000 ms is not. Unsigned
    // subtraction stays right when the tick count wraps to 0: from 0xFFFFFF00 to 0x00000100 gives
    // 512 ms.
    if (static_cast<DWORD>(now - state.previous) > 1000) OutputDebugStringW(L"--------------------------------------\n");
    // Switched-off messages have returned earlier, so the pause is measured between traced
    // messages.
    state.previous = now;
    CString line;
    // The number grows with each line written, so silenced messages leave no gaps. It has at least
    // three digits: 7 is shown as 007, 1000 in full.
    line.Format(L"%03u: %s%s\n", state.line++, prefix ? prefix : L"", decoded);
    OutputDebugStringW(line);
}

// Switches off the tracing of the given messages for the rest of the run. The list must end with
// 0, as a variadic function cannot see how many arguments it got; without the 0 it would read past
// them. Example: DontTraceMessages(WM_TIMER, WM_SETCURSOR, 0).
void DontTraceMessages(unsigned int message, ...) {
    va_list messages;
    va_start(messages, message);
    auto& names = NameTable();
    // The end mark is also the number of WM_NULL, so that message cannot be switched off here. A
    // first argument of 0 makes the call do nothing.
    for (unsigned int number = message; number != 0; number = va_arg(messages, unsigned int)) {
        // The row comes from the same lookup that TraceMessage uses, so where several rows share a
        // number, the flag set is the one that is tested. Numbers without a row are passed over.
        const std::size_t row = RowOf(number);
        if (row < kMessageCount) names.traced[row] = false;
    }
    va_end(messages);
}
