-- The UI manager's enumerations: module and component names to their script files.
return {
    UIModuleEnum = {},
    UIComponetEnum = {},
    MAX_MODULE_SAVE_COUNT = 100,
}
