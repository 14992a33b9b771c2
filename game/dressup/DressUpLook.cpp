// The girl on Char_Layer, every layer built from the look state, and the clothing rule.
#include "game/Globals.h"
#include "game/LookLayers.h"
#include "game/dressup/DressUpCatalog.h"
#include "game/dressup/DressUp_View.h"

using namespace engine;

// Must run before the rest of the screen uses the girl: the turn runs on Char_Layer, and BuildFace
// hands over Char_Lids and Char_Cheeks, which are made here.
void DressUp_View::BuildLook() {
    Char_Layer = Layer::create();
    Char_Layer->setName("Char_Layer");
    addChild(Char_Layer, 0);

    using V = DressUp_View;
    // Each row pairs the member that receives the sprite with the description it is built from.
    // Rows for things she can change carry the address of their look variable; parts that stay the
    // same, such as the lids and cheeks, carry null there. A new layer needs a row here and a
    // member in the class.
    const struct {
        Sprite* V::*member;
        LookLayerSpec spec;
    } layers[] = {
        {&V::Char_EyeBack,
         {"Char_EyeBack", "Dressup_eyeback.png", nullptr, nullptr, true, 382.11f, 902.32f, 0}},
        {&V::Char_EyeBall,
         {"Char_EyeBall", "Dressup_EyeBall%d.png", &EyeBall, "Dressup_eyeBall.png", true, 380.92f,
          899.3f, 0}},
        {&V::DressUp_Char,
         {"DressUp_Char", "Dressup_charactre.png", nullptr, nullptr, true, 364.6f, 579.43f, 0}},
        // Her shut and smiling eyes lie on her face, under the eye shadow, liner and lashes.
        {&V::Char_Lids,
         {"Char_Lids", "Dressup_lids0.png", nullptr, nullptr, true, 380.92f, 899.3f, 0}},
        {&V::Char_EyeShadow,
         {"Char_EyeShadow", "Dressup_EyeShadow%d.png", &EyeShadow, "Dressup_EyeShadow2.png", false,
          380.6f, 904.27f, 0}},
        {&V::Char_EyeLiner,
         {"Char_EyeLiner", "Dressup_EyeLinar%d.png", &EyeLinar, "Dressup_EyeLinar1.png", false,
          380.6f, 900.81f, 0}},
        {&V::Char_Stocking,
         {"Char_Stocking", "DressUp_Char_Stoking%d.png", &Stocking, "DressUp_Char_Stoking3.png",
          false, 373.03f, 424.25f, 0}},
        {&V::Char_Shoes,
         {"Char_Shoes", "DressUp_Char_Shous%d.png", &Shous, "DressUp_Char_Shous5.png", false,
          380.06f, 272.32f, 2}},
        {&V::Char_Earing,
         {"Char_Earing", "Dressup_Char_Earing%d.png", &Earing, "Dressup_Char_Earing1.png", false,
          381.03f, 866.44f, 1}},
        {&V::Char_EyeLash,
         {"Char_EyeLash", "Dressup_EyeLash%d.png", &EyeLashe, nullptr, true, 380.06f, 902.32f, 0}},
        {&V::Char_EyeBrow,
         {"Char_EyeBrow", "Dressup_EyeBrow%d.png", &EyeBro, nullptr, true, 379.08f, 911.4f, 0}},
        {&V::Char_Blusher,
         {"Char_Blusher", "blush%d.png", &Blusher, "blush1.png", false, 381.03f, 873.36f, 0}},
        {&V::Char_Cheeks,
         {"Char_Cheeks", "Dressup_cheeks.png", nullptr, nullptr, true, 381.03f, 873.36f, 0}},
        {&V::Char_Lips,
         {"Char_Lips", "Dressup_Lips%d.png", &Lipstick, nullptr, true, 381.03f, 869.9f, 1}},
        {&V::Char_FullDress,
         {"Char_FullDress", "Dressup_Char_FullDress%d.png", &Full_Dress,
          "Dressup_Char_FullDress2.png", false, 383.51f, 722.72f, 2}},
        {&V::Char_Bottom,
         {"Char_Bottom", "Dressup_Char_Down%d.png", &Dress_Botum, "Dressup_Char_Down4.png", false,
          382.54f, 547.01f, 2}},
        {&V::Char_Top,
         {"Char_Top", "Dressup_Char_Top%d.png", &Dress_Top, "Dressup_Char_Top1.png", false, 380.06f,
          766.16f, 2}},
        {&V::Char_Necklace,
         {"Char_Necklace", "Dressup_char_Necklass%d.png", &Necklass, "Dressup_char_Necklass4.png",
          false, 380.06f, 807.44f, 3}},
        {&V::Char_Hair,
         {"Char_Hair", "DressUp_Char_hair%d.png", &Hair, nullptr, true, 378.11f, 856.94f, 4}},
        {&V::Char_EyeMask,
         {"Char_EyeMask", "Dressup_Char_Eye_mask%d.png", &EyeMask, "Dressup_Char_Eye_mask1.png",
          false, 376.06f, 946.2f, 5}},
    };
    // Layers are added in table order, so moving a row changes the order of the children in
    // Char_Layer.
    for (const auto& layer : layers) this->*layer.member = AddLookLayer(*Char_Layer, layer.spec);
}

// She wears a full dress, or a top with a bottom: choosing one half takes the dress off and
// fills in the other half with item 1; choosing a dress takes both halves off.
void DressUp_View::WearClothes(int k, int n) {
    // Categories count from 1 and the array from 0: index 4 is category 5, the tops, then come 6,
    // the bottoms, and 7, the full dresses.
    const DressUpCategory& top = kDressUpCategories[4];
    const DressUpCategory& bottom = kDressUpCategories[5];
    const DressUpCategory& dress = kDressUpCategories[6];
    // Sets the look variable and the sprite together, so what is saved and what is seen agree. The
    // sprite has to be made visible again because takeOff hides it.
    auto wear = [this](const DressUpCategory& c, int item) {
        *c.look = item;
        Sprite* layer = this->*c.target;
        ShowItem(*layer, c.image, item);
        layer->setVisible(true);
    };
    // Zero in the look variable means nothing worn. The sprite keeps its last picture and is only
    // hidden; wear changes the picture before showing it again.
    auto takeOff = [this](const DressUpCategory& c) {
        *c.look = 0;
        (this->*c.target)->setVisible(false);
    };
    // SetObject sends only tops, bottoms and full dresses here, so whatever is neither a dress nor
    // a top below is a bottom.
    const DressUpCategory& chosen = kDressUpCategories[k - 1];
    if (chosen.kind == DressUpCategory::kFullDress) {
        takeOff(bottom);
        takeOff(top);
        wear(dress, n);
        return;
    }
    const DressUpCategory& other = chosen.kind == DressUpCategory::kTop ? bottom : top;
    takeOff(dress);
    wear(chosen, n);
    // Say she wears dress 3 and top 2 is chosen: the dress goes to 0, the top to 2, and the
    // bottom, which the dress had set to 0, becomes item 1. If bottom 4 is chosen next, the top is
    // already 2 and stays. Without this step she would be left with half an outfit.
    if (*other.look == 0) wear(other, 1);
}
