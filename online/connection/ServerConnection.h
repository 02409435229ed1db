// tServerConnection: one manufacturer's server addresses and login, read
// from a connection data file, and the process-wide record the hosts fill.
// The record holds a password: it is never logged or shown.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

struct TRESK_API tServerConnection {
    CString m_sName;
    CString m_sSoftwareUrl;
    CString m_sDatasetsUrl;
    CString m_sUpdatesUrl;
    CString m_sSamplesUrl;
    CString m_sUserName;
    CString m_sPassword;
};

// The process-wide record, empty until a host fills it.
TRESK_API tServerConnection& GetServerConn();

// Reads the tree file and fills `out` from the first node "Manufacturer"
// whose leaf "Name" is `manufacturer` (with case): the leaves "Name",
// "SoftwareUrl", "DatasetsUrl", "UpdatesUrl", "SamplesUrl", "UserName" and
// "Password" (a missing one gives an empty text; a "Password" of the form
// "{sealed}" and the base64 of a sealed secret is opened, and reads as empty
// when it does not open). Without "SamplesUrl" the samples address is the
// updates address with "/Updates/kovena_gmbh" (any case) replaced by
// "/Samples/Kovena_GmbH". False, with `out` untouched, when the file cannot
// be read or names no such manufacturer.
TRESK_API bool FindServerConnectionData(const CFilePath& file, const CString& manufacturer, tServerConnection& out);
