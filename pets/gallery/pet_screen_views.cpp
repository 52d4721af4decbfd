/*
 * Registers the two pet screens as view types, taking each one's required control ids and element
 * names from the screen class itself, so a changed list there needs no edit here.
 */
#include "pets/gallery/pet_screen_views.h"

#include "pets/gallery/ui_pet_detail_view.h"
#include "pets/gallery/ui_pet_gallery_screen.h"
#include "ui/view_types.h"

void RegisterPetScreenViews() {
    using Trevik::UI::ViewKind;
    using Trevik::UI::ViewTypes;
    ViewTypes::Register(ViewTypes::Of<UIPetGalleryScreen>("UIPetGalleryScreen", ViewKind::Screen,
                                                          UIPetGalleryScreen::Controls(),
                                                          UIPetGalleryScreen::Elements()));
    ViewTypes::Register(ViewTypes::Of<UIPetDetailView>(
        "UIPetDetailView", ViewKind::Screen, UIPetDetailView::Controls(), UIPetDetailView::Elements()));
}
