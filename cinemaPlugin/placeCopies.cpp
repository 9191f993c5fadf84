// Placing a generator's children at the component's link frames: as separate named copies
// (multiply) or converted and merged into the result (merge).

#include <limits>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/convertedCopies.h"
#include "cinemaPlugin/hostOwned.h"
#include "cinemaPlugin/mergePolygons.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "core/foundation/parameterSet.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/modelingCommand.h"
#include "host/interface/console.h"
#include "host/nodes/baseObject.h"

namespace {

const char* const DATA_TAG_WARNING = "Sylvo Warning: Data Tag Insertion failed!";
const char* const DATA_TAG_ERROR = "Sylvo Error: Data Tag insertion failed!";
const char* const COPY_WARNING = "Sylvo Warning: Object Copy failed!";

void stepProgress() {
    if (updateFeedback) updateFeedback->statusStepBar();
}

bool breakRequested(BaseThread* thread) { return thread && thread->TestBreak(); }

// The link's values for the copy placed there; the count is the segment's number of links.
void writeLinkValues(BaseTag* tag, const sy::Link& link, size_t linksInSegment) {
    BaseContainer* bc = tag->GetDataInstance();
    bc->SetReal(sy::CONTEXT_LINK_VALUE, ToReal(link.linkValue));
    bc->SetLong(sy::CONTEXT_LINK_INDEX, link.linkIndex);
    const size_t most = static_cast<size_t>(std::numeric_limits<LONG>::max());
    bc->SetLong(sy::CONTEXT_LINK_COUNT, static_cast<LONG>(linksInSegment > most ? most : linksInSegment));
    bc->SetReal(sy::CONTEXT_LINK_VALUE2, ToReal(link.linkValue2));
    bc->SetReal(sy::CONTEXT_LINK_VALUE3, ToReal(link.linkValue3));
}

// The object's first data tag, made when it has none; null when none can be had.
BaseTag* dataTagOf(BaseObject* op) {
    BaseTag* tag = op->GetTag(SYLVO_ID_DATA_TAG);
    return tag ? tag : op->MakeTag(SYLVO_ID_DATA_TAG);
}

}  // namespace

int SylvoObjectData::MultiplyObjectsAlongLinks(BaseObject* /*op*/, HierarchyHelp* /*hh*/,
                                               const std::vector<sy::LinkSegment>& segments, int type,
                                               BaseObject* templateObject, const Matrix& templateMl,
                                               BaseObject* result, BaseThread* thread, float scale) const {
    // Handed over either way: it becomes the first copy, or it is freed.
    HostOwned<BaseObject> owned(templateObject);
    if (!result || !templateObject) return 0;
    const String baseName = templateObject->GetName();
    const Matrix scaling = MatrixScale(Vector(scale, scale, scale));
    BaseObject* previous = nullptr;
    int count = 0;
    bool failed = false;
    for (const sy::LinkSegment& segment : segments) {
        if (failed) break;
        if ((segment.type & type) == 0) continue;
        for (const sy::Link& link : segment.links) {
            stepProgress();
            if (sy::isDegenerateFrame(link.matrix)) continue;
            // Each copy is cloned from the one before, so it carries that copy's data tag.
            BaseObject* copy = previous ? previous->GetClone(0, nullptr) : owned.release();
            if (!copy) {
                GePrint(String(COPY_WARNING));
                failed = true;
                break;
            }
            copy->SetName(baseName + String(".") + LongToString(link.linkIndex));
            copy->SetMl(SylvoToC4d(link.matrix) * templateMl * scaling);
            if (link.valid) {
                // The inherited tag is rewritten, so a copy carries one data tag, not one per
                // copy before it.
                if (BaseTag* tag = dataTagOf(copy))
                    writeLinkValues(tag, link, segment.links.size());
                else
                    GePrint(String(DATA_TAG_WARNING));
            }
            // After the copy before: finding result's last child anew would make placing
            // quadratic in the copies.
            if (previous)
                copy->InsertAfter(previous);
            else
                copy->InsertUnderLast(result);
            MakeDirty(copy);
            previous = copy;
            ++count;
            if (breakRequested(thread)) break;
        }
    }
    return count;
}

int SylvoObjectData::MergeObjectsAlongLinks(BaseObject* op, HierarchyHelp* hh, BaseObject* result,
                                            const std::vector<sy::LinkSegment>& segments, int type,
                                            BaseObject* templateObject, const Matrix& templateMl, const Matrix& opMg,
                                            BaseThread* thread, float scale) const {
    // Handed over and freed on every way out.
    HostOwned<BaseObject> owned(templateObject);
    if (!result || !templateObject || segments.empty()) return 0;
    const Matrix scaling = MatrixScale(Vector(scale, scale, scale));
    const int editorMode = op ? op->GetEditorMode() : MODE_UNDEF;
    const int renderMode = op ? op->GetRenderMode() : MODE_UNDEF;
    // The links still to come after each copy, so that result grows once for all of them.
    long long links = 0;
    for (const sy::LinkSegment& segment : segments)
        if (segment.type & type) links += static_cast<long long>(segment.links.size());
    MergeInto merge(hh, result, editorMode, renderMode);
    // A template that only chooses among children reading nothing of the link is converted
    // once per choice.
    ConvertedCopies kept(templateObject);
    int count = 0;
    bool failed = false;
    for (const sy::LinkSegment& segment : segments) {
        if (failed) break;
        if ((segment.type & type) == 0) continue;
        for (const sy::Link& link : segment.links) {
            --links;
            stepProgress();
            if (sy::isDegenerateFrame(link.matrix)) continue;
            if (link.valid) {
                BaseTag* tag = dataTagOf(templateObject);
                if (!tag) {
                    GePrint(String(DATA_TAG_ERROR));
                    failed = true;
                    break;
                }
                writeLinkValues(tag, link, segment.links.size());
            }
            const Matrix frame = SylvoToC4d(link.matrix) * templateMl;
            templateObject->SetMl(frame);
            templateObject->SetMg(opMg * frame);
            // Generators inside the template are to be evaluated anew for this link.
            MakeDirty(templateObject);

            BaseDocument* doc = hh ? hh->GetDocument() : nullptr;
            long long choice = 0;
            const bool chosen = kept.choiceOf(doc, choice);
            BaseObject* converted = chosen ? kept.find(choice) : nullptr;
            HostOwned<BaseObject> fresh;
            if (!converted) {
                ModelingCommandData command;
                command.doc = doc;
                command.op = templateObject;
                // The copies merged so far are part of a result that cannot be completed.
                if (!SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, command)) {
                    failed = true;
                    break;
                }
                fresh.reset(command.result);
                converted = fresh.get();
            }
            merge.add(frame * scaling, converted, links);
            if (chosen && fresh) kept.keep(choice, fresh.release());
            ++count;
            if (breakRequested(thread)) break;
        }
    }
    // Even after a failure, so that result holds just the copies merged.
    const bool finished = merge.finish();
    if (failed || !finished) return -1;
    return count;
}
