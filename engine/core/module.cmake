set(MODULE_DEPS "")
set(MODULE_LIBS glm::glm)
