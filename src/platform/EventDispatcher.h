#pragma once
// Chooses the event dispatcher before the application object is made: Qt's own Unix dispatcher, which
// costs the port drivers less per socket and timer event than the GLib one. An environment that sets
// QT_NO_GLIB itself keeps its choice.
void SelectEventDispatcher();
