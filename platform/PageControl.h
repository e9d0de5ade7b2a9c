// The framework's page control with its tabs on the left (TPageControl,
// TabPosition tpLeft), as a QTabWidget: the tabs stand one below the other
// at the left edge and their captions read across, whole; a pane too short
// for every tab scrolls them, a whole tab a click, with two arrows below
// them rather than cutting the captions.
#pragma once

class QTabWidget;

void SetTabsOnTheLeft(QTabWidget& pages);

// The least height of such a page control that shows its tallest tab whole
// above the two arrows, so that the current tab is always seen whole.
int TabsMinimumHeight(const QTabWidget& pages);
