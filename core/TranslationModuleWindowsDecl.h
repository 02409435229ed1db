// Translation of windows, menus and toolbars in place, as free functions of
// a translation module until CTranslationModule declares them as its members
// TranslateWindowPart, TranslateWindow, TranslateMenu, TranslateToolBar and
// TranslateToolBarButton (core/TranslationModuleWindows.cpp defines those
// from these as soon as it does).
#pragma once

class CMenu;
class CMFCToolBar;
class CMFCToolBarButton;
class CTranslationModule;
class CWnd;

namespace tresk::windowtranslation {

// The window's own text: translated, and set again only when it changed.
void TranslateWindowPart(CTranslationModule& module, CWnd* window);
// The window's text, then that of each of its direct children.
void TranslateWindow(CTranslationModule& module, CWnd* window);
// Every item text of two characters or more, in submenus at any depth.
void TranslateMenu(CTranslationModule& module, CMenu* menu);
// Every button of the toolbar.
void TranslateToolBar(CTranslationModule& module, CMFCToolBar* toolBar);
// The button's text and, for a menu button of at most 100 commands, those of
// its commands.
void TranslateToolBarButton(CTranslationModule& module, CMFCToolBarButton* button);

}  // namespace tresk::windowtranslation
