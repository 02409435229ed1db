// The demo's parts list: template workbooks made through the Excel
// automation layer, and a small parts list exported into a workbook.
#pragma once

// Writes the templates and the list into the folder TRESK_DEMO_OUTPUT names
// (else "tresk-demo" in the temporary folder) and says where; 0 when the
// list was written, 1 when not.
int ExportDemoPartsList();
