! Prints the reference table that tests/platform/format_test.cpp holds the field formatters to.
! Regenerate with:  gfortran -o /tmp/format_reference format_reference.f90 && /tmp/format_reference > format_reference.txt
! Row: descriptor, kind of the value (i4, r4, r8, a), the value (decimal for i4, the bits in hex
! for r4 and r8, the text between braces for a), the output between [ and ], and a readable value.
program format_reference
  implicit none
  real(4) :: zero4, nan4, inf4, tiny4
  real(8) :: zero8, nan8, inf8

  zero4 = 0.0
  zero8 = 0.0d0
  nan4 = zero4 / zero4
  inf4 = 1.0 / zero4
  nan8 = zero8 / zero8
  inf8 = 1.0d0 / zero8
  tiny4 = transfer(1_4, 0.0)          ! smallest subnormal 4-byte real

  write (*, '(A)') '# descriptor kind value [output] readable value'

  ! Integers: right-aligned, minimum digits, asterisks on overflow.
  call wi('I5', 42)
  call wi('I5', -42)
  call wi('I5', 0)
  call wi('I5', 99999)
  call wi('I5', 100000)
  call wi('I5', -9999)
  call wi('I5', -10000)
  call wi('I1', 0)
  call wi('I1', 7)
  call wi('I1', -1)
  call wi('I4', 2147483647)
  call wi('I10', 2147483647)
  call wi('I11', -2147483647 - 1)
  call wi('I10', -2147483647 - 1)
  call wi('I5.3', 7)
  call wi('I5.3', -7)
  call wi('I5.3', 12345)
  call wi('I5.5', 12345)
  call wi('I5.5', -1)
  call wi('I3.3', -7)
  call wi('I5.2', 0)
  call wi('I4.4', 7)
  call wi('I9.9', 1)

  ! Fixed point from 8-byte values.
  call wd('F10.3', 0.0d0)
  call wd('F10.3', 1.0d0)
  call wd('F10.3', -1.0d0)
  call wd('F10.3', 123.456d0)
  call wd('F10.3', -123.456d0)
  call wd('F10.3', 0.5d0)
  call wd('F10.3', -0.5d0)
  call wd('F10.3', 0.0004d0)
  call wd('F10.3', -0.0004d0)
  call wd('F10.3', -0.0d0)
  call wd('F10.3', 99999.9995d0)
  call wd('F10.3', 999999.999d0)
  call wd('F10.3', 999999.9996d0)
  call wd('F10.3', -99999.999d0)
  call wd('F10.3', -99999.9996d0)
  call wd('F10.3', 1.0d9)
  call wd('F10.3', 1.0d300)
  call wd('F10.3', 1.0d-300)
  call wd('F10.3', -1.0d-300)
  call wd('F8.3', -0.0004d0)
  call wd('F8.3', 0.0005d0)
  call wd('F8.3', -0.0005d0)
  call wd('F8.3', 0.0015d0)
  call wd('F5.2', 0.125d0)
  call wd('F5.2', 0.375d0)
  call wd('F5.2', -0.125d0)
  call wd('F5.2', 0.045d0)
  call wd('F5.2', 2.675d0)
  call wd('F4.0', 2.5d0)
  call wd('F4.0', 3.5d0)
  call wd('F4.0', -2.5d0)
  call wd('F4.0', 5.0d0)
  call wd('F4.0', 0.4d0)
  call wd('F4.0', 0.5d0)
  call wd('F4.0', 0.6d0)
  call wd('F4.0', -0.4d0)
  call wd('F3.0', -0.4d0)
  call wd('F2.0', 0.4d0)
  call wd('F2.0', -0.4d0)
  call wd('F1.0', 0.4d0)
  call wd('F1.0', 0.0d0)
  call wd('F2.0', 9.5d0)
  call wd('F4.3', 0.5d0)
  call wd('F5.3', -0.5d0)
  call wd('F4.3', -0.5d0)
  call wd('F3.1', 0.0d0)
  call wd('F2.1', 0.0d0)
  call wd('F2.1', -0.0d0)
  call wd('F3.1', -0.04d0)
  call wd('F4.1', 9.96d0)
  call wd('F3.1', 9.96d0)
  call wd('F5.1', 10.0d0)
  call wd('F5.1', 99.96d0)
  call wd('F5.1', 100.0d0)
  call wd('F5.1', 1000.0d0)
  call wd('F20.3', 1.0d9)
  call wd('F20.3', -1.0d9)
  call wd('F30.3', 1.0d20)
  call wd('F25.3', 1.23456789012345d15)
  call wd('F25.5', 9007199254740993.0d0)
  call wd('F30.20', 0.1d0)
  call wd('F40.30', 0.1d0)
  call wd('F12.4', 1234567.12345d0)
  call wd('F12.4', -0.00005d0)
  call wd('F12.4', 0.00015d0)
  call wd('F10.3', nan8)
  call wd('F10.3', -nan8)
  call wd('F3.1', nan8)
  call wd('F2.1', nan8)
  call wd('F10.3', inf8)
  call wd('F10.3', -inf8)
  call wd('F8.3', inf8)
  call wd('F8.3', -inf8)
  call wd('F9.3', -inf8)
  call wd('F7.3', inf8)
  call wd('F4.1', -inf8)
  call wd('F3.1', inf8)
  call wd('F3.1', -inf8)
  call wd('F2.1', inf8)

  ! Fixed point from 4-byte values: the exact binary value of the 4-byte real is what is rounded.
  call wr('F10.3', 0.1)
  call wr('F10.3', -0.1)
  call wr('F10.3', 123.4565)
  call wr('F10.3', 0.0005)
  call wr('F8.3', 0.0005)
  call wr('F8.3', -0.0004)
  call wr('F5.2', 0.045)
  call wr('F5.2', 0.125)
  call wr('F5.2', 2.675)
  call wr('F4.0', 2.5)
  call wr('F4.0', 3.5)
  call wr('F10.3', 99999.99)
  call wr('F10.3', 1.0e9)
  call wr('F16.3', 1.0e9)
  call wr('F16.3', -1.0e9)
  call wr('F20.3', 1.0e10)
  call wr('F20.3', 16777217.0)
  call wr('F50.3', 3.4e38)
  call wr('F30.20', 0.1)
  call wr('F10.3', -0.0)
  call wr('F10.3', tiny4)
  call wr('F10.3', -tiny4)
  call wr('F10.3', nan4)
  call wr('F10.3', inf4)
  call wr('F10.3', -inf4)

  ! Exponent form from 4-byte values.
  call wr('E10.5', 1.5)
  call wr('E10.5', -1.5)
  call wr('E11.5', -1.5)
  call wr('E12.5', -1.5)
  call wr('E10.4', 10000.0)
  call wr('E10.4', 0.99996)
  call wr('E10.4', -0.99996)
  call wr('E10.4', 9.9995)
  call wr('E10.4', 0.0)
  call wr('E10.4', -0.0)
  call wr('E11.4', -0.0)
  call wr('E10.3', 1.0)
  call wr('E10.3', 0.5)
  call wr('E10.3', 123.456)
  call wr('E10.3', -123.456)
  call wr('E10.3', 0.9995)
  call wr('E10.3', 0.99951)
  call wr('E10.3', 1.0e-10)
  call wr('E10.3', -1.0e-10)
  call wr('E10.3', 3.4e38)
  call wr('E10.3', -3.4e38)
  call wr('E10.3', 1.17549435e-38)
  call wr('E10.4', 1.0e-39)
  call wr('E10.4', tiny4)
  call wr('E10.3', 1.0e38)
  call wr('E10.3', 9.9999e-38)
  call wr('E9.3', 1.0)
  call wr('E8.3', 1.0)
  call wr('E7.3', 1.0)
  call wr('E8.3', -1.0)
  call wr('E9.3', -1.0)
  call wr('E10.2', 0.125)
  call wr('E10.2', 0.375)
  call wr('E10.1', 2.5)
  call wr('E10.1', 3.5)
  call wr('E10.1', -2.5)
  call wr('E12.4', 0.1)
  call wr('E12.4', 1234.5678)
  call wr('E12.4', -98765.43)
  call wr('E15.8', 0.1)
  call wr('E20.12', 0.1)
  call wr('E20.12', 16777217.0)
  call wr('E10.3', nan4)
  call wr('E10.3', -nan4)
  call wr('E3.1', nan4)
  call wr('E2.1', nan4)
  call wr('E10.3', inf4)
  call wr('E10.3', -inf4)
  call wr('E8.3', inf4)
  call wr('E8.3', -inf4)
  call wr('E9.3', -inf4)
  call wr('E4.1', -inf4)
  call wr('E3.1', inf4)
  call wr('E3.1', -inf4)

  ! Text.
  call wa('A3', 'abcdef')
  call wa('A3', 'abc')
  call wa('A8', 'abc')
  call wa('A6', 'ab  ')
  call wa('A1', 'xyz')
  call wa('A4', '')
  call wa('A13', 'output.hru')

contains

  subroutine wi(desc, v)
    character(*), intent(in) :: desc
    integer(4), intent(in) :: v
    character(64) :: buf, value
    integer :: w
    w = width(desc)
    write (buf(1:w), '(' // desc // ')') v
    write (value, '(I0)') v
    call emit(desc, 'i4', value, buf(1:w), value)
  end subroutine

  subroutine wd(desc, v)
    character(*), intent(in) :: desc
    real(8), intent(in) :: v
    character(64) :: buf, value, readable
    integer :: w
    w = width(desc)
    write (buf(1:w), '(' // desc // ')') v
    write (value, '(Z16.16)') transfer(v, 0_8)
    write (readable, '(G0)') v
    call emit(desc, 'r8', value, buf(1:w), readable)
  end subroutine

  subroutine wr(desc, v)
    character(*), intent(in) :: desc
    real(4), intent(in) :: v
    character(64) :: buf, value, readable
    integer :: w
    w = width(desc)
    write (buf(1:w), '(' // desc // ')') v
    write (value, '(Z8.8)') transfer(v, 0_4)
    write (readable, '(G0)') v
    call emit(desc, 'r4', value, buf(1:w), readable)
  end subroutine

  subroutine wa(desc, v)
    character(*), intent(in) :: desc
    character(*), intent(in) :: v
    character(64) :: buf
    integer :: w
    w = width(desc)
    write (buf(1:w), '(' // desc // ')') v
    write (*, '(A,1X,A,1X,A,A,A,1X,A,A,A)') desc, 'a', '{', v, '}', '[', buf(1:w), ']'
  end subroutine

  ! One row of the table.
  subroutine emit(desc, kind, value, field, readable)
    character(*), intent(in) :: desc, kind, value, field, readable
    write (*, '(A,1X,A,1X,A,1X,A,A,A,1X,A,A)') desc, kind, trim(value), '[', field, ']', '! ', &
      trim(readable)
  end subroutine

  ! The field width of a descriptor such as 'F10.3' or 'I5'.
  integer function width(desc)
    character(*), intent(in) :: desc
    integer :: p
    p = index(desc, '.')
    if (p == 0) p = len(desc) + 1
    read (desc(2:p - 1), *) width
  end function

end program format_reference
