# Run by cpack on the staged files, just before it packs them. cpack stamps
# every member with SOURCE_DATE_EPOCH, but a zip keeps local times (as DOS
# dates): the same in every time zone only if packed in UTC.
set(ENV{TZ} UTC)
