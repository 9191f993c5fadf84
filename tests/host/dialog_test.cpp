// The headless dialog: layout calls build a gadget tree, value calls fill its gadgets, action
// messages reach Command, and layout changes and parent messages are logged.

#include <gtest/gtest.h>

#include "host/files/description.h"
#include "host/interface/customGui.h"
#include "host/interface/geUserArea.h"
#include "host/standin/geDialog.h"
#include "host/standin/geUserArea.h"
#include "tests/support/standinFixture.h"

namespace {

using standin::GadgetKind;

// A dialog of one group holding a user area, a row with a text and a number field, and an
// edit text; it remembers the commands it got.
class RowDialog : public iCustomGui {
public:
    RowDialog() : iCustomGui(BaseContainer(), nullptr) {}
    Bool CreateLayout() override {
        GroupBegin(100, BFH_SCALEFIT, 1, 0, String(), 0);
        AddUserArea(101, BFH_SCALEFIT, 80, 20);
        AttachUserArea(area, 101);
        GroupBegin(102, BFH_FIT, 0, 1, String("row"), 0);
        AddStaticText(103, 0, 0, 0, String("Value"), 0);
        AddEditNumberArrows(104, 0, 60, 10);
        GroupEnd();
        if (GetLayoutMode() == LAYOUTMODE_MAXIMIZED) AddEditText(105, BFH_SCALEFIT, 40, 10);
        GroupEnd();
        return true;
    }
    Bool Command(LONG id, const BaseContainer& msg) override {
        commands.push_back(id);
        lastValue = msg.GetData(BFM_ACTION_VALUE);
        return true;
    }
    Bool LayoutModeChanged() override {
        LayoutFlushGroup(100);
        CreateLayout();
        return LayoutChanged(100);
    }
    GeUserArea area;
    std::vector<LONG> commands;
    GeData lastValue;
};

class Dialogs : public WithStandin {};

}  // namespace

TEST_F(Dialogs, LayoutIsRecordedAsATree) {
    RowDialog d;
    ASSERT_TRUE(d.CreateLayout());
    const standin::DialogRecord& r = standin::dialogRecord(d);
    ASSERT_EQ(r.root.childIds(), std::vector<LONG>{100});
    const standin::Gadget* group = standin::findGadget(d, 100);
    EXPECT_EQ(group->kind, GadgetKind::GROUP);
    EXPECT_EQ(group->flags, 56);
    EXPECT_EQ(group->columns, 1);
    EXPECT_EQ(group->childIds(), (std::vector<LONG>{101, 102}));  // no edit text in the normal mode
    const standin::Gadget* row = standin::findGadget(d, 102);
    EXPECT_EQ(row->rows, 1);
    EXPECT_EQ(row->text, String("row"));
    EXPECT_EQ(row->childIds(), (std::vector<LONG>{103, 104}));
    EXPECT_EQ(standin::findGadget(d, 103)->text, String("Value"));
    const standin::Gadget* field = standin::findGadget(d, 104);
    EXPECT_EQ(field->kind, GadgetKind::EDIT_NUMBER_ARROWS);
    EXPECT_EQ(field->width, 60);
    EXPECT_EQ(field->height, 10);
    // The attached area takes its gadget's id and size.
    EXPECT_EQ(d.area.GetId(), 101);
    EXPECT_EQ(d.area.GetWidth(), 80);
    EXPECT_EQ(d.area.GetHeight(), 20);
    // More ends than begins: the extra one is refused.
    EXPECT_FALSE(d.GroupEnd());
}

TEST_F(Dialogs, FieldsKeepValuesRangesFormatsAndEnabling) {
    RowDialog d;
    d.CreateLayout();
    EXPECT_TRUE(d.SetReal(104, 2.5f, -9.0e18f, 9.0e18f, 0.1f, DESC_UNIT_DEGREE));
    const standin::Gadget* field = standin::findGadget(d, 104);
    EXPECT_EQ(field->value.GetReal(), 2.5f);
    EXPECT_TRUE(field->hasRange);
    EXPECT_EQ(field->minimum, -9.0e18f);
    EXPECT_EQ(field->maximum, 9.0e18f);
    EXPECT_EQ(field->step, 0.1f);
    EXPECT_EQ(field->format, DESC_UNIT_DEGREE);
    Real v = 0;
    EXPECT_TRUE(d.GetReal(104, v));
    EXPECT_EQ(v, 2.5f);
    EXPECT_TRUE(d.IsEnabled(104));
    EXPECT_TRUE(d.Enable(104, false));
    EXPECT_FALSE(d.IsEnabled(104));
    // Unknown ids are refused and change nothing.
    EXPECT_FALSE(d.SetReal(999, 1, 0, 1, 1, 0));
    EXPECT_FALSE(d.SetString(999, String("x")));
    EXPECT_FALSE(d.GetReal(999, v));
    EXPECT_FALSE(d.Enable(999, true));
    EXPECT_FALSE(d.IsEnabled(999));
    // A disabled user-area gadget disables its area.
    EXPECT_TRUE(d.area.IsEnabled());
    d.Enable(101, false);
    EXPECT_FALSE(d.area.IsEnabled());
}

TEST_F(Dialogs, EditingAFieldReachesCommandWithTheValue) {
    RowDialog d;
    d.CreateLayout();
    ASSERT_TRUE(standin::editField(d, 104, GeData(0.75f)));
    EXPECT_EQ(d.commands, std::vector<LONG>{104});
    EXPECT_EQ(d.lastValue.GetReal(), 0.75f);
    Real v = 0;
    d.GetReal(104, v);
    EXPECT_EQ(v, 0.75f);
    EXPECT_FALSE(standin::editField(d, 999, GeData(1.0f)));
    // Messages other than actions reach no command.
    BaseContainer other(12345), result;
    EXPECT_EQ(d.Message(other, result), 0);
    EXPECT_EQ(d.commands.size(), 1u);
}

TEST_F(Dialogs, LayoutModeChangeFlushesAndLogs) {
    RowDialog d;
    d.CreateLayout();
    EXPECT_EQ(d.GetLayoutMode(), LAYOUTMODE_NORMAL);
    ASSERT_TRUE(standin::changeLayoutMode(d, LAYOUTMODE_MAXIMIZED));
    const standin::DialogRecord& r = standin::dialogRecord(d);
    ASSERT_EQ(r.layoutLog.size(), 2u);
    EXPECT_EQ(r.layoutLog[0].kind, standin::LayoutEvent::Kind::FLUSH);
    EXPECT_EQ(r.layoutLog[0].id, 100);
    EXPECT_EQ(r.layoutLog[1].kind, standin::LayoutEvent::Kind::CHANGED);
    EXPECT_TRUE(r.layoutLog[1].answer);
    // The flushed group holds what the layout made again, now with the edit text.
    const standin::Gadget* outer = standin::findGadget(d, 100);
    ASSERT_EQ(outer->childIds(), std::vector<LONG>{100});
    EXPECT_EQ(outer->children[0]->childIds(), (std::vector<LONG>{101, 102, 105}));
    EXPECT_FALSE(d.LayoutFlushGroup(104));  // no group
    EXPECT_FALSE(d.LayoutChanged(999));
}

TEST_F(Dialogs, ParentMessagesAreLoggedAndDelivered) {
    RowDialog d;
    BaseContainer msg(BFM_ACTION);
    msg.SetLong(BFM_ACTION_ID, 7);
    EXPECT_FALSE(d.SendParentMessage(msg));  // no parent yet, but logged
    std::vector<LONG> delivered;
    standin::dialogRecord(d).parent = [&](const BaseContainer& m) { delivered.push_back(m.GetLong(BFM_ACTION_ID)); };
    EXPECT_TRUE(d.SendParentMessage(msg));
    EXPECT_EQ(standin::dialogRecord(d).parentMessages.size(), 2u);
    EXPECT_EQ(delivered, std::vector<LONG>{7});
}

TEST_F(Dialogs, AUserAreaMessageArrivesAtItsDialogsCommand) {
    RowDialog d;
    d.CreateLayout();
    BaseContainer msg(BFM_ACTION);
    msg.SetLong(BFM_ACTION_ID, d.area.GetId());
    msg.SetBool(BFM_ACTION_VALCHG, true);
    EXPECT_TRUE(d.area.SendParentMessage(msg));
    EXPECT_EQ(d.commands, std::vector<LONG>{101});
    GeUserArea loose;
    EXPECT_FALSE(loose.SendParentMessage(msg));
    EXPECT_EQ(standin::areaRecord(loose).parentMessages.size(), 1u);
}
