// kovAttrHelper: the attributes of a design object as a tree. A root holds one
// child per attribute, whose leaves carry the value, its unit, the value as
// the user sees it, the unit label, a read-only flag, the keys older versions
// knew it by and the host's parameter group. The compressed form holds one
// leaf per attribute instead.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>
#include <tresk/units/UnitFormat.h>

class CNode;

// The host program's parameter groups; the library only writes their numbers.
enum KOV_BuiltInParameterGroup : int {
    KOV_BuiltInParameterGroupNone = -1,
};

namespace kovAttrHelper {

// Attribute nodes, new on the heap and owned by the caller. A name "KEY:OLD1:OLD2"
// names the node "KEY" and keeps "OLD1:OLD2" in its leaf "oldStyleKeys".
TRESK_API CNode* createNode(const CString& name, const CString& text, bool readonly, KOV_BuiltInParameterGroup group);
// The value text is "%.10f" of the value; a precision of -1 is the unit's standard one.
TRESK_API CNode* createNode(const CString& name, const double& value, enUnit unit, enUnitPrec precision,
                            bool readonly, KOV_BuiltInParameterGroup group);
TRESK_API CNode* createNode(const CString& name, int value, bool readonly, KOV_BuiltInParameterGroup group);
// The builder of the three: "formattedValue" is the value text written in the
// unit with its standard format and the precision.
TRESK_API CNode* createNodeFromString(const CString& name, const CString& valueText, enUnit unit,
                                      enUnitPrec precision, bool readonly, KOV_BuiltInParameterGroup group);

// In place: the attribute children become one nameless leaf each, a record of
// key (with ";" and each older key), value, unit, formatted value, unit label
// and read-only flag; the root loses its children and its name.
TRESK_API void compressRootNode(CNode* root);
// In place: each leaf but "group" becomes an attribute child with the leaves
// "value", "unit", "formattedValue", "unitLabel", "readonly" and
// "oldStyleKeys"; the root loses its leaves and is named "Attributes".
TRESK_API void deCompressRootNode(CNode* root);

// Moves the children of `newNodes` whose names `existing` does not hold to the
// front of `existing` (a later one of a name wins); the others are deleted.
// Returns `existing`, unchanged when either is null or one holds the other.
TRESK_API CNode* mergeNewNodesWithExistingNodes(CNode* newNodes, CNode* existing);
// Deletes the first leaf "guid", "group" and "type" of every child; returns `node`.
TRESK_API CNode* shrinkNodeForAutoCAD(CNode* node);

}  // namespace kovAttrHelper
