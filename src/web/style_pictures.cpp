// Qt's widgets ask for their styles' pictures by name when they start, though the browser build
// leaves those pictures out (see CMakeLists.txt): these answer in their place, with nothing.
int qInitResources_qstyle();
int qInitResources_qstyle1();
int qInitResources_qmessagebox();

int qInitResources_qstyle() { return 1; }
int qInitResources_qstyle1() { return 1; }
int qInitResources_qmessagebox() { return 1; }
