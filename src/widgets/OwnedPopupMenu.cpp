#include "widgets/OwnedPopupMenu.h"

#include "widgets/PopupLookAndFeel.h"

OwnedPopupMenu::OwnedPopupMenu (juce::Component& ownerToUse)
    : owner (ownerToUse)
{
}

OwnedPopupMenu::~OwnedPopupMenu()
{
    dismiss();
}

void OwnedPopupMenu::show (const juce::PopupMenu& menuToShow, juce::Rectangle<int> areaInOwner,
                           std::function<void (int)> chosen)
{
    JUCE_ASSERT_MESSAGE_THREAD
    dismiss();

    if (menuToShow.getNumItems() == 0)
        return;

    // Shared with the callback, which the framework deletes after the menu's window, so the
    // look outlives the window that draws with it.
    std::shared_ptr<juce::LookAndFeel> look = createPopupLookAndFeel();

    auto menu = menuToShow;
    menu.setLookAndFeel (look.get());

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (owner)
                             .withTargetScreenArea (owner.localAreaToGlobal (areaInOwner))
                             .withDeletionCheck (owner);

    const auto token = ++shownCount;
    juce::WeakReference<OwnedPopupMenu> self (this);

    menu.showMenuAsync (options, [self, token, look, chosen = std::move (chosen)] (int itemId)
    {
        if (self == nullptr || self->shownCount != token)
            return;

        self->window = nullptr;

        if (chosen != nullptr)
            chosen (itemId);
    });

    // The menu's window has just entered the modal state: it is the top modal component.
    if (auto* modal = juce::Component::getCurrentlyModalComponent(); modal != nullptr && modal != &owner)
        window = modal;
}

void OwnedPopupMenu::dismiss()
{
    ++shownCount;

    // An open menu of ours is the modal one: no other menu can be open beside it.
    if (window != nullptr && window->isVisible())
        juce::PopupMenu::dismissAllActiveMenus();

    window = nullptr;
}
