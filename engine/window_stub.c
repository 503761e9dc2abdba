/* keeps the window library non-empty before its back ends exist */
