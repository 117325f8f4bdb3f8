@echo building
