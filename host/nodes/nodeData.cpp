#include "host/nodes/nodeData.h"

#include "host/nodes/baseList2D.h"

Bool NodeData::Init(GeListNode* /*node*/) { return true; }
void NodeData::Free(GeListNode* /*node*/) {}
Bool NodeData::Read(GeListNode* /*node*/, HyperFile* /*hf*/, LONG /*level*/) { return true; }
Bool NodeData::Write(GeListNode* /*node*/, HyperFile* /*hf*/) { return true; }
Bool NodeData::Message(GeListNode* /*node*/, LONG /*type*/, void* /*data*/) { return true; }

Bool NodeData::CopyTo(NodeData* /*dest*/, GeListNode* /*snode*/, GeListNode* /*dnode*/, LONG /*flags*/,
                      AliasTrans* /*trans*/) {
    return true;
}

Bool NodeData::GetDDescription(GeListNode* /*node*/, Description* /*description*/, LONG& /*flags*/) { return true; }

Bool NodeData::GetDParameter(GeListNode* /*node*/, const DescID& /*id*/, GeData& /*data*/, LONG& /*flags*/) {
    return true;
}

Bool NodeData::GetDEnabling(GeListNode* /*node*/, const DescID& /*id*/, GeData& /*data*/, LONG /*flags*/,
                            const BaseContainer* /*itemdesc*/) {
    return true;
}

Bool NodeData::SetDParameter(GeListNode* node, const DescID& id, const GeData& data, LONG& /*flags*/) {
    if (BaseList2D* n = dynamic_cast<BaseList2D*>(node)) n->GetDataInstance()->SetData(id[0].id, data);
    return true;
}

Bool ObjectData::Draw(BaseObject* /*op*/, LONG /*drawpass*/, BaseDraw* /*bd*/, BaseDrawHelp* /*bh*/) { return true; }
BaseObject* ObjectData::GetVirtualObjects(BaseObject* /*op*/, HierarchyHelp* /*hh*/) { return nullptr; }

Bool ObjectData::ModifyObject(BaseObject* /*mod*/, BaseDocument* /*doc*/, BaseObject* /*op*/, const Matrix& /*opMg*/,
                              const Matrix& /*modMg*/, Real /*lod*/, LONG /*flags*/, BaseThread* /*thread*/) {
    return true;
}

void ObjectData::CheckDirty(BaseObject* /*op*/, BaseDocument* /*doc*/) {}

SplineObject* ObjectData::GetContour(BaseObject* /*op*/, BaseDocument* /*doc*/, Real /*lod*/, BaseThread* /*thread*/) {
    return nullptr;
}

LONG ObjectData::GetHandleCount(BaseObject* /*op*/) { return 0; }
Vector ObjectData::GetHandle(BaseObject* /*op*/, LONG /*i*/) { return Vector(); }
void ObjectData::SetHandle(BaseObject* /*op*/, LONG /*i*/, Vector /*p*/) {}

LONG TagData::Execute(BaseTag* /*tag*/, BaseDocument* /*doc*/, BaseObject* /*op*/, BaseThread* /*thread*/,
                      LONG /*priority*/, LONG /*flags*/) {
    return 0;
}
