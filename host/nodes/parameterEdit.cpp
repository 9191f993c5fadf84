// BaseList2D::SetParameter: a user's edit of one parameter.

#include "host/nodes/baseList2D.h"
#include "host/nodes/nodeData.h"

Bool BaseList2D::SetParameter(const DescID& id, const GeData& data, LONG flags) {
    Bool stored = true;
    // A plug-in may store the value elsewhere than in the container, or refuse it.
    if (NodeData* instance = GetNodeData())
        stored = instance->SetDParameter(this, id, data, flags);
    else
        GetDataInstance()->SetData(id[0].id, data);
    // Runs whatever the instance answered, so a refused edit marks the node dirty too.
    SetDirty(DIRTY_DATA);
    return stored;
}
