#pragma once
// One store of the food store's page view: the store's page layout, sized to the page.
#include "eng/ui/Layout.h"

class PageItem : public eng::ui::Layout {
public:
    // Null when the page layout cannot be loaded is not a failure: the page is then empty.
    static PageItem* create(int storeIndex);
    virtual bool init(int storeIndex);
    virtual eng::Node* getPageRootNode() const { return pageRoot_; }
    virtual void setPageRootNode(eng::Node* root) { pageRoot_ = root; }
    int getStoreIndex() const { return storeIndex_; }

    static constexpr float kPageWidth = 768;

private:
    using eng::ui::Layout::init;
    int storeIndex_ = 0;
    eng::Node* pageRoot_ = nullptr;  // a child, owned by the tree
};
