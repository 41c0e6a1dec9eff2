# A code with one character changed fails its check: the command is refused and the script stops.
code 1A131-T00Z5-C
expect /code/verdict "refused"
