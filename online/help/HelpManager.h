// CHelpManager: the process-wide help service. A host registers its help once
// (compiled help modules, local HTML help or web help downloaded from the
// knowledge-base server) and then opens topics by their context-help ids.
// The manager's topic data are guarded by a lock, so help may be asked for
// while the web help is still being registered on its worker thread.
#pragma once

#include <map>
#include <mutex>

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class CCHMView;

class TRESK_API CHelpManager {
public:
    // The manager, created on first use.
    static CHelpManager* instance();
    // Waits for the web-help worker, destroys the help view and the manager;
    // the next instance() makes a new one. The library never calls it.
    static void Release();

    // Makes the hidden help view (a child of the thread's main window) and
    // reads every alias file "*.ali" of the help folder: "Help_<version
    // name>" below `folder`, else "Help", localised. 0 when the view cannot be
    // made, else 1.
    int RegisterHelpModules(const CDirPath& folder, const CString& mainFile);
    // Local HTML help: "<folder>/<LANG>/index.csv" with the topics below
    // "<folder>/<LANG>/<lang>/topics". 1 when the index was read.
    int RegisterHtmlHelp(const CDirPath& folder);
    // Web help: the index downloaded from the knowledge-base server for the
    // product, version and help language. False when web help is not
    // allowed or the index cannot be had.
    bool RegisterWebHelp(const wchar_t* product, unsigned int version, const wchar_t* application);
    // RegisterWebHelp on a worker thread, falling back to RegisterHtmlHelp
    // with `folder` when it fails; returns at once.
    void RegisterWebHelpAsync(const wchar_t* product, unsigned int version, const wchar_t* application,
                              const CDirPath& folder);

    // Opens the help id's topic; non-zero when one was opened. With
    // `developerCopy` and the feature switch "DEVELOPER_TOOLS" the id goes to
    // the clipboard first.
    int OpenHelpTopic(unsigned int id, bool developerCopy);
    int OpenMainHelpTopic();
    // The help id's topic path or address (local and web help); 0, `path`
    // unchanged, when there is none.
    int GetHelpTopicFile(unsigned int id, CString& path) const;
    void UnregisterHelpModules();

    CHelpManager(const CHelpManager&) = delete;
    CHelpManager& operator=(const CHelpManager&) = delete;

private:
    CHelpManager();
    ~CHelpManager();

    bool ReadWebIndex(const CString& file, std::map<UINT, CString>& topics) const;
    // Adds the topics and sets the base and main file in one step.
    void Publish(std::map<UINT, CString> topics, const CString& topicBase, const CString* mainFile);
    bool IsWebOrHtmlMode() const;
    bool OpenTopicAddress(const CString& address) const;

    CCHMView* m_view = nullptr;
    CString m_mainFile;
    std::map<UINT, CString> m_topics;
    CString m_topicBase;
    // Guards the main file, the topics and the topic base.
    mutable std::mutex m_lock;
};
