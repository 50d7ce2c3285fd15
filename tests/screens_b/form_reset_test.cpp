// A window kept from an earlier program, put back as built and loaded
// again, starts as a newly built one: whatever the player did in it, a
// player or the game can tell no difference, when it opens and after the
// same clicks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "core/State.h"
#include "platform/Form.h"
#include "platform/Picture.h"
#include "screens/Chardata.h"
#include "screens/Custom.h"
#include "screens/Item.h"
#include "screens/ItemUse.h"
#include "screens/Load.h"
#include "screens/Save.h"
#include "screens/Version.h"
#include "screens/Wepon.h"
#include "tests/screens_a/SaveFiles.h"
#include "tests/screens_b/ScreensFixture.h"
#include "tests/support/WidgetFacts.h"

namespace {

using widget_facts::ExpectSameLook;
using widget_facts::Look;

constexpr int BronzeSword = 1;
constexpr int LeatherArmor = 2;
constexpr int FireBook = 13;
constexpr int Potion = 47;

Look Observe(platform::Form& form) {
  Look look = widget_facts::Observe(form);
  if (&form == &*Wepon) look.facts.push_back("selected slot " + std::to_string(Wepon->SelectedSlot));
  return look;
}

std::vector<platform::FormRefBase*> KeptWindows() {
  return {&Load, &Save, &Chardata, &Wepon, &Item, &ItemUse, &Custom, &Version};
}

class FormResetTest : public ScreensTest {
 protected:
  void TearDown() override {
    for (platform::FormRefBase* ref : KeptWindows()) ref->KeepSpare(false);
    ScreensTest::TearDown();
  }
  // A program started again in the same process, as the fuzz targets start
  // one between inputs: the windows of the last one kept as spares, or not.
  void StartAgain(bool reuse) {
    for (platform::FormRefBase* ref : KeptWindows()) ref->KeepSpare(reuse);
    ScreensTest::SetUp();
    if (reuse) platform::FormRefBase::OfferSpares();
    Bag({Potion, BronzeSword, FireBook, LeatherArmor, Potion});
    // Two saved games to preview and load: this one and a later round.
    GameState later = Game;
    later.SaveRound = 3;
    later.SaveLevel = {0, 12, 11};
    WriteSave(dir, "Save1.sav", Game);
    WriteSave(dir, "Save2.sav", later);
  }
};

TEST_F(FormResetTest, AWindowKeptFromAnEarlierProgramOpensAsANewOne) {
  struct Case {
    const char* what;
    platform::FormRefBase* ref;
    // What the player did in the window in the earlier program.
    std::function<void()> earlier;
    // Opens the window in the new program and returns it, then the clicks
    // made in it.
    std::function<platform::Form&()> open;
    std::function<void()> click;
  };
  // Back at the title, where loading is offered.
  auto title = [] {
    Shared.GameStarted = false;
    Main->m11.setEnabled(true);
    ASSERT_TRUE(Main->m11.Choose());
  };
  const Case cases[] = {
      {"the load window: a saved game previewed, then loaded", &Load,
       [&title] {
         title();
         ASSERT_TRUE(Load->File1.ClickLine(1));
         ASSERT_TRUE(Load->OKButton.Press());
       },
       [&title]() -> platform::Form& {
         title();
         return *Load;
       },
       [] { Load->File1.ClickLine(0); }},
      {"the load window left open with a game previewed", &Load,
       [&title] {
         title();
         ASSERT_TRUE(Load->File1.ClickLine(0));
       },
       [&title]() -> platform::Form& {
         title();
         return *Load;
       },
       [] { Load->File1.ClickLine(1); }},
      {"the character data: the heroine's page, closed there", &Chardata,
       [] {
         ASSERT_TRUE(Main->m32.Choose());
         ASSERT_TRUE(Chardata->SSTab1.ClickTab(1));
         ASSERT_TRUE(Chardata->Command2.Press());
       },
       []() -> platform::Form& {
         Main->m32.Choose();
         return *Chardata;
       },
       [] { Chardata->SSTab1.ClickTab(1); }},
      {"the equipment window: equipped, all removed, equipped again, closed on the heroine's page", &Wepon,
       [] {
         ASSERT_TRUE(Main->m21.Choose());
         ASSERT_TRUE(Wepon->List1.ClickLine(1));
         ASSERT_TRUE(Wepon->Command1.Press());
         ASSERT_TRUE(Wepon->List1.ClickLine(3));
         ASSERT_TRUE(Wepon->Command1.Press());
         ASSERT_TRUE(Wepon->Command2.Press());
         ASSERT_TRUE(Wepon->List1.ClickLine(1));
         ASSERT_TRUE(Wepon->Command1.Press());
         ASSERT_TRUE(Wepon->SSTab1.ClickTab(1));
         ASSERT_TRUE(Wepon->List1.ClickLine(2));
         ASSERT_TRUE(Wepon->Command6.Press());
       },
       []() -> platform::Form& {
         Main->m21.Choose();
         return *Wepon;
       },
       [] {
         Wepon->List1.ClickLine(2);
         Wepon->SSTab1.ClickTab(1);
       }},
      {"the item window: sorted, then a potion given", &Item,
       [] {
         ASSERT_TRUE(Main->m22.Choose());
         ASSERT_TRUE(Item->Command8.Press());
         ASSERT_TRUE(Item->List1.ClickLine(3));  // sorted by number: a potion
         ASSERT_TRUE(Item->Command1.Press());
         ASSERT_TRUE(ItemUse->Command1[1].Press());
         // Given, the item window closes.
         ASSERT_FALSE(Item->Visible());
       },
       []() -> platform::Form& {
         Main->m22.Choose();
         return *Item;
       },
       [] { Item->List1.ClickLine(4); }},
      {"the item-use window: a potion given to each", &ItemUse,
       [] {
         // The bag's two potions, one for each.
         for (int c : {0, 1}) {
           ASSERT_TRUE(Main->m22.Choose());
           ASSERT_TRUE(Item->List1.ClickLine(c == 0 ? 0 : 4));
           ASSERT_TRUE(Item->Command1.Press());
           ASSERT_TRUE(ItemUse->Command1[static_cast<std::size_t>(c)].Press());
         }
       },
       []() -> platform::Form& {
         Main->m22.Choose();
         Item->List1.ClickLine(0);
         Item->Command1.Press();
         return *ItemUse;
       },
       [] { ItemUse->Command1[0].Press(); }},
      {"the save window: the game written over a saved one", &Save,
       [] {
         ASSERT_TRUE(Main->m12.Choose());
         ASSERT_TRUE(Save->File1.ClickLine(1));
         ASSERT_TRUE(Save->OKButton.Press());
       },
       []() -> platform::Form& {
         Main->m12.Choose();
         return *Save;
       },
       [] { Save->File1.ClickLine(0); }},
      {"the settings: a name and the battle speed changed", &Custom,
       [] {
         ASSERT_TRUE(Main->m33.Choose());
         Custom->Text1[0].setText("ケン");
         Custom->Slider1.setValue(4);
         ASSERT_TRUE(Custom->Command1.Press());
       },
       []() -> platform::Form& {
         Main->m33.Choose();
         return *Custom;
       },
       [] { Custom->Text1[1].setText("ミナ"); }},
      {"the version window, closed by OK", &Version,
       [] {
         ASSERT_TRUE(Main->m35.Choose());
         ASSERT_TRUE(Version->cmdOK.Press());
       },
       []() -> platform::Form& {
         Main->m35.Choose();
         return *Version;
       },
       [] {}},  // nothing to click in it but OK, which closes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAgain(true);
    c.earlier();
    ASSERT_FALSE(HasFatalFailure());
    StartAgain(true);
    EXPECT_TRUE(c.ref->HasSpare());
    platform::Form& reused = c.open();
    EXPECT_FALSE(c.ref->HasSpare()) << "the spare is the window opened";
    const Look reusedOpened = Observe(reused);
    c.click();
    const Look reusedClicked = Observe(reused);

    StartAgain(false);
    platform::Form& fresh = c.open();
    const Look freshOpened = Observe(fresh);
    c.click();
    const Look freshClicked = Observe(fresh);
    {
      SCOPED_TRACE("as it opens");
      ExpectSameLook(reusedOpened, freshOpened);
    }
    {
      SCOPED_TRACE("after the same clicks");
      ExpectSameLook(reusedClicked, freshClicked);
    }
  }
}

}  // namespace
